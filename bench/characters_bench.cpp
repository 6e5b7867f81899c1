// Cost of animating people: n walking characters (animator step and
// procedural pose of 17 bones each) per frame, and the heap allocations of
// one such frame (expected: none).
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "content/characters/human_body.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {
void BM_WalkingPeopleFrame(benchmark::State& state) {
  eng::log::SetQuiet(true);
  eng::Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    engine.BeginCreation();
    auto* go = eng::GameObject::Create("person");
    content::AddHumanBody(*go, i % 2 ? content::WomanBuild() : content::ManBuild());
    engine.EndCreation();
    go->transform().SetPosition({static_cast<float>(i % 20) * 2, 0, static_cast<float>(i / 20) * 2});
    auto* a = go->GetComponent<eng::Animator>();
    a->SetFloat("Forward", 0.25f + 0.75f * static_cast<float>(i % 4) / 3);
    a->applyRootMotion = true;
  }
  engine.RunFrames(5);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.counters["allocs/frame"] =
      static_cast<double>(alloc_count::During([&] { engine.Frame(1.0f / 60.0f); }));
  state.counters["people"] = n;
}
BENCHMARK(BM_WalkingPeopleFrame)->Arg(10)->Arg(100);
}  // namespace

BENCHMARK_MAIN();
