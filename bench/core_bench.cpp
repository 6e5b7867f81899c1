// Cost of one frame of the core loop: 1,000 objects with an idle component,
// plus 100 components each running a routine that waits a frame at a time.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {
struct Idle : eng::Component {};

struct Ticker : eng::Component {
  int ticks = 0;
  void Start() override { StartCoroutine(Tick()); }
  eng::Routine Tick() {
    for (;;) {
      co_await eng::NextFrame();
      ++ticks;
    }
  }
};

struct Updater : eng::Component {
  float x = 0;
  void Update() override { x += 1.0f; }
};

void BM_CoreFrame(benchmark::State& state) {
  eng::log::SetQuiet(true);
  eng::Engine engine;
  const int idle = static_cast<int>(state.range(0));
  for (int i = 0; i < idle; ++i) eng::GameObject::Create("idle")->AddComponent<Idle>();
  for (int i = 0; i < 100; ++i) eng::GameObject::Create("ticker")->AddComponent<Ticker>();
  engine.RunFrames(2);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.counters["routines"] = static_cast<double>(engine.runningRoutineCount());
  state.counters["objects"] = static_cast<double>(engine.liveObjectCount());
}
BENCHMARK(BM_CoreFrame)->Arg(1000)->Arg(10000);

// The same frame where every one of 1,000 components has an Update.
void BM_CoreFrameUpdates(benchmark::State& state) {
  eng::log::SetQuiet(true);
  eng::Engine engine;
  for (int i = 0; i < 1000; ++i) eng::GameObject::Create("u")->AddComponent<Updater>();
  engine.RunFrames(2);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_CoreFrameUpdates);
}  // namespace

BENCHMARK_MAIN();
