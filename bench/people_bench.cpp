// Cost of pedestrians on the city's own ground and walkable mesh: 8, 32 and
// 128 full pedestrians wandering (behaviour, agent, locomotion, pose when
// seen, physics) per frame and per physics step, in total and per
// pedestrian, with the heap allocations of a frame after warm-up (expected:
// none); one spawner pass, and one creation with its first destination.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "allocation_counter.h"
#include "content/city/city_builder.h"
#include "content/city/city_data.h"
#include "content/city/city_walkable.h"
#include "content/people/pedestrians.h"
#include "people/AICharacterControl.h"
#include "people/AICharacters_talk.h"
#include "people/AIContoller.h"
#include "people/CreateAI.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace {

using eng::Vector3;

const city::CityData* City() {
  static const auto data = [] {
    const char* dir = std::getenv("ZELVAR_TEST_DATA");
    return city::CityData::Load(dir ? std::filesystem::path(dir) / "city" / "city.json"
                                    : city::CityData::DefaultFile());
  }();
  return data ? &*data : nullptr;
}

// The city with its walkable mesh and a manager, pedestrians not yet made.
struct CityWorld {
  CityWorld() {
    eng::log::SetQuiet(true);
    eng::AudioSystem::SetHeadless(true);
    eng::Random::InitState(5);
    city::BuildCity(*City());
    city::LoadCityNavMesh(*City());
    manager = eng::GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
    manager->showStatus = false;
    manager->maxHumans = 1000;
    manager->humansTemplates = content::people::PedestrianTemplates();
  }
  // n pedestrians on the mesh round the start square, first frames run.
  void Populate(int n) {
    const Vector3 centre{700, 20, 840};
    for (int i = 0; i < n; ++i) {
      eng::NavMeshHit hit;
      const Vector3 guess = centre + Vector3{float(i % 16) * 6 - 45, 0, float(i / 16) * 6 - 20};
      if (!eng::NavMesh::SamplePosition(guess, hit, 30, eng::NavMesh::AllAreas)) continue;
      eng::Instantiate(manager->humansTemplates[size_t(i) % manager->humansTemplates.size()], hit.position,
                       eng::Quat::identity);
    }
    engine.RunSeconds(20);  // warm-up: every one under way, every first path and contact made
  }
  eng::Engine engine;
  game::AIContoller* manager = nullptr;
};

void BM_PedestriansFrame(benchmark::State& state) {
  if (!City()) return state.SkipWithError("no city data");
  CityWorld world;
  const int n = int(state.range(0));
  world.Populate(n);
  for (auto _ : state) world.engine.Frame(1.0f / 60.0f);
  state.counters["us/frame/ped"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
  // A physics step's share: frames of one step each (0.02 s) against frames
  // too short to step (the per-frame work alone).
  auto timed = [&](float dt, int frames) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < frames; ++k) world.engine.Frame(dt);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
  };
  const double stepped = timed(0.02f, 200), bare = timed(1e-5f, 200);
  state.counters["us/step"] = (stepped - bare) * 1e6;
  state.counters["us/step/ped"] = (stepped - bare) * 1e6 / n;
  state.counters["allocs/frame"] = double(alloc_count::During([&] {
    for (int k = 0; k < 60; ++k) world.engine.Frame(1.0f / 60.0f);
  })) / 60;
  state.counters["pedestrians"] = n;
}
BENCHMARK(BM_PedestriansFrame)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Talking pairs standing where the world puts them, after their bodies
// have settled: µs per frame per pair, with a camera looking at them (posed)
// and looking away (unposed).
void BM_TalkingPairs(benchmark::State& state) {
  if (!City()) return state.SkipWithError("no city data");
  CityWorld world;
  const bool seen = state.range(0) != 0;
  constexpr int kPairs = 12;
  const Vector3 centre{700, 20, 840};
  std::vector<game::AICharacterControl*> talkers;
  for (int i = 0; i < kPairs; ++i) {
    eng::NavMeshHit hit;
    const Vector3 guess = centre + Vector3{float(i % 4) * 8 - 12, 0, float(i / 4) * 8 - 8};
    if (!eng::NavMesh::SamplePosition(guess, hit, 30, eng::NavMesh::AllAreas)) continue;
    eng::GameObject* spot = eng::GameObject::Create("spot");
    auto* pair = spot->AddComponent<game::AICharacters_talk>();
    pair->humansTemplates = world.manager->humansTemplates;
    for (auto [point, side] : {std::pair{&pair->AI_1_point, -1.0f}, std::pair{&pair->AI_2_point, 1.0f}}) {
      eng::GameObject* p = eng::GameObject::Create("point", &spot->transform());
      p->transform().SetPosition(hit.position + Vector3{0.6f * side, 0, 0});
      p->transform().SetRotation(eng::Quat::Euler(0, -90 * side, 0));
      *point = &p->transform();
    }
  }
  world.engine.RunFrames(1);  // the pairs made
  for (auto* c : eng::FindObjectsOfType<game::AICharacterControl>()) {
    c->talk_timer = 1e6f;  // talking throughout the run
    talkers.push_back(c);
  }
  eng::GameObject* eye = eng::GameObject::Create("camera");
  eye->AddComponent<eng::Camera>();
  eye->transform().SetPosition(centre + Vector3{0, 6, -30});
  eye->transform().SetRotation(eng::Quat::Euler(10, seen ? 0 : 180, 0));
  world.engine.RunSeconds(4);  // settled: every body at rest
  for (auto _ : state) world.engine.Frame(1.0f / 60.0f);
  const int n = int(talkers.size()) / 2;
  state.counters["us/frame/pair"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                      benchmark::Counter::kInvert);
  state.counters["allocs/frame"] = double(alloc_count::During([&] {
    for (int k = 0; k < 60; ++k) world.engine.Frame(1.0f / 60.0f);
  })) / 60;
  state.counters["pairs"] = n;
  state.counters["seen"] = seen;
  int resting = 0;
  for (auto* c : talkers) resting += c->GetComponent<eng::Rigidbody>()->IsSleeping();
  state.counters["bodies at rest"] = resting;
}
BENCHMARK(BM_TalkingPairs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_SpawnerPass(benchmark::State& state) {
  if (!City()) return state.SkipWithError("no city data");
  CityWorld world;
  auto* spawner = eng::GameObject::Create("spawner")->AddComponent<game::CreateAI>();
  spawner->createVehicles = false;
  spawner->transform().SetPosition({700, 22, 840});
  world.manager->maxHumans = 0;  // the pass searches but creates nothing
  world.engine.RunFrames(2);
  for (auto _ : state) spawner->CeateAIHuman(world.manager->humansTemplates[0]);
}
BENCHMARK(BM_SpawnerPass)->Unit(benchmark::kMicrosecond);

void BM_CreationWithFirstDestination(benchmark::State& state) {
  if (!City()) return state.SkipWithError("no city data");
  CityWorld world;
  const auto& t = world.manager->humansTemplates[0];
  for (auto _ : state) {
    eng::GameObject* go = eng::Instantiate(t, {700, 20.1f, 840}, eng::Quat::identity);
    auto* p = go->GetComponent<game::AICharacterControl>();
    world.engine.RunFrames(1);  // its first frame: routines, props, and its first destination
    benchmark::DoNotOptimize(p->agent->destination());
    state.PauseTiming();
    eng::Destroy(go);
    world.engine.RunFrames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreationWithFirstDestination)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
