// The city's coins, secret packs and fountains as the world places them,
// with the main camera's per-layer distances, in a bare headless engine;
// then with ten times the coins and packs (copies a few metres from each
// spot). Nothing touches them. Prints the cost of a frame of 1/60 s, of a
// frame carrying one physics step, and the heap allocations per frame; the
// empty engine (0) is the baseline to subtract. 3000 frames, 50 s of game
// time: the spawn points look every 6 to 10 s, and no coin that removed
// itself at the start comes back yet (that one allocates: it is a new coin).
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "content/city/city_data.h"
#include "content/pickups/pickups.h"
#include "content/places/places.h"
#include "frame_measure.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "world/moneta.h"
#include "world/secretpack.h"

namespace {

using eng::GameObject;
using eng::Vector3;

// The city's placements, each coin and pack repeated `times` times.
city::CityData Scaled(int times) {
  city::CityData d = *city::CityData::Load(city::CityData::DefaultFile());
  const auto coins = d.placements.coins;
  const auto packs = d.placements.packs;
  d.placements.coins.clear();
  d.placements.packs.clear();
  for (int k = 0; k < times; ++k) {
    const Vector3 off{2.5f * float(k % 4), 0, 2.5f * float(k / 4)};
    for (const Vector3& c : coins) d.placements.coins.push_back(c + off);
    for (city::Pack p : packs) {
      p.pack_nomber += 20 * k;
      p.pos += off;
      d.placements.packs.push_back(p);
    }
  }
  return d;
}

struct Pickups {
  explicit Pickups(int times) {
    eng::log::SetQuiet(true);
    eng::ClassValues::ResetAll();
    eng::AudioSystem::SetHeadless(true);
    eng::Prefs::OpenInMemory();
    engine = std::make_unique<eng::Engine>();
    engine->BeginCreation();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({425, 22, 1000});  // in the park, by the fountains
    camera->AddComponent<eng::Camera>()->farClipPlane = 900;
    if (times > 0) {
      const city::CityData d = Scaled(times);
      content::pickups::BuildPickups(d);
      content::places::BuildFountains(d, *camera);
      content::places::AddLayerDistances(*camera);
    }
    engine->EndCreation();
    engine->RunSeconds(3, 1.0f / 60.0f);  // coins drawn, fountains looked at
  }
  ~Pickups() {
    engine.reset();
    eng::Prefs::Close();
  }
  std::unique_ptr<eng::Engine> engine;
};

void Label(benchmark::State& state) {
  const auto coins = eng::FindObjectsOfType<game::moneta>().size();
  const auto packs = eng::FindObjectsOfType<game::secretpack>().size();
  state.counters["coins"] = double(coins);
  state.counters["packs"] = double(packs);
}

void BM_PickupsFrame(benchmark::State& state) {
  Pickups p(int(state.range(0)));
  Label(state);
  Measure(state, [&] { p.engine->Frame(1.0f / 60.0f); });
}
BENCHMARK(BM_PickupsFrame)->Arg(0)->Arg(1)->Arg(10)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// A frame of 0.02 s: exactly one physics step with every trigger in it.
void BM_PickupsFrameWithStep(benchmark::State& state) {
  Pickups p(int(state.range(0)));
  Label(state);
  Measure(state, [&] { p.engine->Frame(0.02f); });
}
BENCHMARK(BM_PickupsFrameWithStep)->Arg(0)->Arg(1)->Arg(10)->Iterations(2500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
