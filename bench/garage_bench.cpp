// The garage in the world scene: the per-frame work of the garage controller,
// the garage's keys and the camera pivot with the garage closed and open
// (the tuning and the drops do nothing per frame), and one refresh of the
// tuning and the garage texts. Prints the cost of each and the heap
// allocations per call.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "content/garage/garage_keys.h"
#include "content/world_scene/world_scene.h"
#include "garage/GarageCameraRotate.h"
#include "garage/Garage_controller.h"
#include "garage/Upgrade_tuning.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"

namespace {

struct World {
  World() {
    eng::log::SetQuiet(true);
    eng::ClassValues::ResetAll();
    eng::AudioSystem::SetHeadless(true);
    eng::Prefs::OpenInMemory();
    eng::SceneManager::ClearRegistry();
    content::RegisterWorldScene();
    engine.LoadSceneNow(content::kWorldSceneIndex);
    engine.RunSeconds(1);
    eng::GameObject* go = eng::GameObject::Find("Garage_controller");
    gc = go->GetComponent<game::Garage_controller>();
    tuning = go->GetComponent<game::Upgrade_tuning>();
    pivot = eng::FindObjectsOfType<game::GarageCameraRotate>(true).front();
    back = eng::FindObjectsOfType<content::garage::TopmostBack>(true).front();
    covered = eng::FindObjectsOfType<content::garage::CoveredKeys>(true).front();
    volume = eng::FindObjectsOfType<content::garage::SliderKeys>(true).front();
    game::Garage_controller::moneys = 1234;
  }
  ~World() {
    eng::SceneManager::ClearRegistry();
    eng::Prefs::Close();
  }
  // Everything of the garage that runs each frame.
  void Frame() {
    game::Garage_controller::moneys += 1;  // the balance label is written anew
    gc->Update();
    pivot->Update();
    back->Update();
    covered->Update();
    volume->Update();
  }
  eng::Engine engine;
  game::Garage_controller* gc = nullptr;
  game::Upgrade_tuning* tuning = nullptr;
  game::GarageCameraRotate* pivot = nullptr;
  content::garage::TopmostBack* back = nullptr;
  content::garage::CoveredKeys* covered = nullptr;
  content::garage::SliderKeys* volume = nullptr;
};

template <class F>
void Measure(benchmark::State& state, F&& call) {
  long allocs = 0, calls = 0;
  for (auto _ : state) {
    allocs += alloc_count::During(call);
    ++calls;
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocs) / static_cast<double>(calls);
}

void BM_GarageFrame(benchmark::State& state) {
  World w;
  eng::Time::deltaTime = 1.0f / 60.0f;
  if (state.range(0)) w.gc->button_garage_enter();
  w.Frame();
  Measure(state, [&] { w.Frame(); });
  state.SetLabel(state.range(0) ? "garage open" : "garage closed");
}
BENCHMARK(BM_GarageFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TuningAndTextRefresh(benchmark::State& state) {
  World w;
  w.gc->button_garage_enter();
  Measure(state, [&] {
    w.tuning->InsertAllParametrs();
    w.gc->InsertAllText();
  });
}
BENCHMARK(BM_TuningAndTextRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
