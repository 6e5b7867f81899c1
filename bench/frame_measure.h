#pragma once
// Runs one frame's work (or one call) per benchmark iteration and reports
// the heap allocations per iteration under `counter`. Include after
// allocation_counter.h.
#include <benchmark/benchmark.h>

template <class F>
void Measure(benchmark::State& state, F&& frame, const char* counter = "allocs_per_frame") {
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    allocs += alloc_count::During(frame);
    ++frames;
  }
  state.counters[counter] = static_cast<double>(allocs) / static_cast<double>(frames);
}
