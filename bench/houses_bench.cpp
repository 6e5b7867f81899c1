// The houses as the world builds them from the city data (agent, sale
// points with their sellers and rings, owned houses with plaques, doors and
// doorways, furnished interiors with their lamps and doorways back), in a
// bare headless engine with the camera and a walking player's body; the
// empty engine (0) is the baseline to subtract. Prints the cost of a frame
// of 1/60 s and of a frame carrying one physics step, and the heap
// allocations per frame, at four places:
//   1 a fresh start on the start square, the agent greeting in his bubble;
//   2 the offer accepted, standing in the dorm's sale area: every physics
//     step the area's stay refreshes the buy button's label;
//   3 every house bought, at the dorm room's plaque and front door;
//   4 every house bought, inside the country house by its lamps.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "content/city/city_data.h"
#include "content/houses/houses.h"
#include "flow/Game_controller.h"
#include "frame_measure.h"
#include "garage/Garage_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "world/house_sale.h"

namespace {

using eng::GameObject;
using eng::Vector3;

struct Place {
  Vector3 player, camera;
  bool answered, bought;
};

// Where each case stands; the camera a few metres behind and above.
constexpr Place kPlaces[] = {
    {{700, 20.1f, 830}, {697, 22.5f, 826}, false, false},   // 0 (no houses built)
    {{705, 20.1f, 836}, {700, 22.5f, 831}, false, false},   // the agent's greeting
    {{432, 20.1f, 554}, {432, 22.5f, 547}, true, false},    // in the dorm's sale area
    {{429, 20.1f, 557}, {429, 22.5f, 551}, true, true},     // at the dorm room's plaque
    {{2103, 20.1f, 2097}, {2099, 22.0f, 2096.5f}, true, true},  // inside the country house
};

struct Houses {
  explicit Houses(int place) {
    const Place& at = kPlaces[place];
    eng::log::SetQuiet(true);
    eng::ClassValues::ResetAll();
    eng::AudioSystem::SetHeadless(true);
    eng::Screen::width = 1280;
    eng::Screen::height = 720;
    eng::Prefs::OpenInMemory();
    eng::Prefs::SetString("playername_save", "Ann");
    eng::Prefs::SetInt("sexual_character", 1);
    if (at.answered) eng::Prefs::SetInt("sentence_buy_house_save", 1);
    if (at.bought)
      for (const char* key : {"purchased_house1_save", "purchased_house2_save", "purchased_house3_save"})
        eng::Prefs::SetInt(key, 1);
    engine = std::make_unique<eng::Engine>();
    engine->System<eng::RenderSystem>();  // headless: what each camera sees, as in the game
    engine->BeginCreation();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition(at.camera);
    camera->transform().LookAt(at.player + Vector3{0, 1.6f, 0});
    camera->AddComponent<eng::Camera>()->farClipPlane = 900;
    GameObject* player = GameObject::Create("player");
    player->tag = "Player";
    player->transform().SetPosition(at.player);
    player->AddComponent<eng::Rigidbody>()->SetKinematic(true);
    auto* capsule = player->AddComponent<eng::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    GameObject* garage = GameObject::Create("Garage_controller");
    garage->AddComponent<game::Garage_controller>();
    // The world controller's object only lends the doorways its player: it
    // stays inactive, so its own restoring never runs.
    GameObject* controller = GameObject::Create("Game_controller");
    controller->SetActive(false);
    controller->AddComponent<game::Game_controller>()->main_game_player = player;
    if (place > 0) content::houses::BuildHouses(*city::CityData::Load(city::CityData::DefaultFile()), *controller,
                                                *garage);
    engine->EndCreation();
    engine->RunSeconds(3, 0.02f);  // started, the bubbles checked, standing in the area
  }
  ~Houses() {
    engine.reset();
    eng::Prefs::Close();
  }
  std::unique_ptr<eng::Engine> engine;
};

void Label(benchmark::State& state) {
  state.counters["sale_points"] = double(eng::FindObjectsOfType<game::house_sale>().size());
}

void BM_HousesFrame(benchmark::State& state) {
  Houses h(int(state.range(0)));
  Label(state);
  Measure(state, [&] { h.engine->Frame(1.0f / 60.0f); });
}
BENCHMARK(BM_HousesFrame)->DenseRange(0, 4)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// A frame of 0.02 s: exactly one physics step, with the area's stay in it.
void BM_HousesFrameWithStep(benchmark::State& state) {
  Houses h(int(state.range(0)));
  Label(state);
  Measure(state, [&] { h.engine->Frame(0.02f); });
}
BENCHMARK(BM_HousesFrameWithStep)->DenseRange(0, 4)->Iterations(2500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
