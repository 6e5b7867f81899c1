// Skid marks with the ring full: the cost of one physics step's sections
// for four sliding wheels, and of one mesh rebuild (1022 live quads), with
// the heap allocations of each.
#include <benchmark/benchmark.h>

#include <array>

#include "allocation_counter.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "vehicle/Skidmarks.h"

namespace {

struct FullRing {
  FullRing() {
    eng::ClassValues::ResetAll();
    marks = eng::GameObject::Create("Skidmarks")->AddComponent<game::Skidmarks>();
    for (int i = 0; i < 2 * marks->maxMarks; ++i) Step();
    marks->LateUpdate();
  }
  // Four wheels 1.5 m apart, each chaining a section 0.3 m further on.
  void Step() {
    const float z = 0.3f * float(step++);
    for (int w = 0; w < 4; ++w)
      last[size_t(w)] = marks->AddSkidMark({1.5f * float(w), 0, z}, {0, 1, 0}, 0.6f, last[size_t(w)]);
  }
  eng::Engine engine;
  game::Skidmarks* marks = nullptr;
  std::array<int, 4> last{-1, -1, -1, -1};
  int step = 0;
};

void BM_SkidmarksFourWheelStep(benchmark::State& state) {
  FullRing ring;
  long allocs = 0;
  for (auto _ : state) allocs += alloc_count::During([&] { ring.Step(); });
  state.counters["allocs_per_step"] = double(allocs) / double(state.iterations());
}
BENCHMARK(BM_SkidmarksFourWheelStep)->Unit(benchmark::kMicrosecond);

void BM_SkidmarksRebuild(benchmark::State& state) {
  FullRing ring;
  long allocs = 0;
  for (auto _ : state) {
    ring.Step();
    allocs += alloc_count::During([&] { ring.marks->LateUpdate(); });
  }
  state.counters["quads"] = double(ring.marks->mesh().triangles.size() / 6);
  state.counters["allocs_per_rebuild"] = double(allocs) / double(state.iterations());
}
BENCHMARK(BM_SkidmarksRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
