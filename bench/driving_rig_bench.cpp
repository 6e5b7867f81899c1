// The driving rig on the test track: the command hub's per-frame step at an
// element trigger, the chase camera with its line-of-sight ray, the key
// bindings, and the layout of the on-screen controls. Prints the cost of
// each and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "frame_measure.h"
#include "content/driving_controls/keyboard_controls.h"
#include "content/test_track/test_track.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/ui/ui_system.h"
#include "vehicle/GameControl.h"
#include "vehicle/VehicleCamera.h"

namespace {

struct Rig {
  Rig() {
    eng::log::SetQuiet(true);
    eng::ClassValues::ResetAll();
    eng::SceneManager::ClearRegistry();
    content::RegisterTestTrackScene(2);
    engine.LoadSceneNow(2);
    engine.RunSeconds(3);  // the proximity check has offered the element controls
    hub = game::GameControl::manager;
    hub->opencar_trigger_control = 1;
    camera = eng::FindObjectsOfType<game::VehicleCamera>().front();
    keys = eng::FindObjectsOfType<content::KeyboardControls>().front();
  }
  ~Rig() { eng::SceneManager::ClearRegistry(); }
  eng::Engine engine;
  game::GameControl* hub = nullptr;
  game::VehicleCamera* camera = nullptr;
  content::KeyboardControls* keys = nullptr;
};

void BM_HubCameraAndKeysPerFrame(benchmark::State& state) {
  Rig rig;
  eng::Time::deltaTime = 1.0f / 60.0f;
  Measure(state, [&] {
    rig.hub->Update();
    rig.camera->LateUpdate();
    rig.keys->Update();
  });
}
BENCHMARK(BM_HubCameraAndKeysPerFrame)->Unit(benchmark::kMicrosecond);

void BM_ControlsLayout(benchmark::State& state) {
  Rig rig;
  auto& ui = rig.engine.System<eng::UISystem>();
  Measure(state, [&] { ui.Layout(); });
}
BENCHMARK(BM_ControlsLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
