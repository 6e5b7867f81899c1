// The garage in the world scene: the per-frame work of the garage controller,
// the garage's keys and the camera pivot with the garage closed and open
// (the tuning and the drops do nothing per frame), and one refresh of the
// tuning and the garage texts. Prints the cost of each and the heap
// allocations per call.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "frame_measure.h"
#include "content/garage/garage_keys.h"
#include "garage/GarageCameraRotate.h"
#include "garage/Garage_controller.h"
#include "garage/Upgrade_tuning.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "world_start.h"

namespace {

constexpr const char* kPerCall = "allocs_per_call";  // each bench here times one call

struct World {
  World() {
    LoadWorldScene(engine);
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
  // Everything of the garage that runs each frame.
  void Frame() {
    game::Garage_controller::moneys += 1;  // the balance label is written anew
    gc->Update();
    pivot->Update();
    back->Update();
    covered->Update();
    volume->Update();
  }
  BenchStart start;
  eng::Engine engine;
  game::Garage_controller* gc = nullptr;
  game::Upgrade_tuning* tuning = nullptr;
  game::GarageCameraRotate* pivot = nullptr;
  content::garage::TopmostBack* back = nullptr;
  content::garage::CoveredKeys* covered = nullptr;
  content::garage::SliderKeys* volume = nullptr;
};


void BM_GarageFrame(benchmark::State& state) {
  World w;
  eng::Time::deltaTime = 1.0f / 60.0f;
  if (state.range(0)) w.gc->button_garage_enter();
  w.Frame();
  Measure(state, [&] { w.Frame(); }, kPerCall);
  state.SetLabel(state.range(0) ? "garage open" : "garage closed");
}
BENCHMARK(BM_GarageFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TuningAndTextRefresh(benchmark::State& state) {
  World w;
  w.gc->button_garage_enter();
  Measure(state, [&] {
    w.tuning->InsertAllParametrs();
    w.gc->InsertAllText();
  }, kPerCall);
}
BENCHMARK(BM_TuningAndTextRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
