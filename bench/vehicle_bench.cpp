// The car set on the test track: the player's car and 16 traffic cars with
// status AI and zero commands. Prints the cost of one physics step of the
// whole set (driving model and physics), the per-car figure, the cost of the
// driving model alone, and the heap allocations per step.
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "content/test_track/test_track.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "vehicle/VehicleControl.h"

namespace {

constexpr int kTrafficCars = 16;

struct CarSet {
  CarSet() {
    eng::log::SetQuiet(true);
    eng::ClassValues::ResetAll();
    eng::SceneManager::ClearRegistry();
    content::RegisterTestTrackScene(2, {game::ControlMode::touch, kTrafficCars});
    engine.LoadSceneNow(2);
    Steps(100);  // settled, every tyre effect made
    cars = eng::FindObjectsOfType<game::VehicleControl>();
  }
  ~CarSet() { eng::SceneManager::ClearRegistry(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(eng::Time::fixedDeltaTime);
  }
  eng::Engine engine;
  std::vector<game::VehicleControl*> cars;
};

void Report(benchmark::State& state, size_t cars, long allocs, long steps) {
  state.counters["cars"] = static_cast<double>(cars);
  state.counters["per_car"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(cars),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] = static_cast<double>(allocs) / static_cast<double>(steps);
}

// One frame holding exactly one physics step: every car's driving model,
// the wheels, Bullet and the contact callbacks.
void BM_CarSetPhysicsStep(benchmark::State& state) {
  CarSet set;
  long allocs = 0, steps = 0;
  for (auto _ : state) {
    allocs += alloc_count::During([&] { set.Steps(1); });
    ++steps;
  }
  Report(state, set.cars.size(), allocs, steps);
}
BENCHMARK(BM_CarSetPhysicsStep)->Unit(benchmark::kMicrosecond);

// The driving model alone, for every car once.
void BM_DrivingModelStep(benchmark::State& state) {
  CarSet set;
  long allocs = 0, steps = 0;
  for (auto _ : state) {
    allocs += alloc_count::During([&] {
      for (auto* car : set.cars) car->FixedUpdate();
    });
    ++steps;
  }
  Report(state, set.cars.size(), allocs, steps);
}
BENCHMARK(BM_DrivingModelStep)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
