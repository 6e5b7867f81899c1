// The services in the world scene: the rewarded video controller's frame with
// the garage closed, open and counting down; the dialog overlay's frame
// during a video; and the terminal's proximity check. Prints the cost of
// each and the heap allocations per call; and one connection check's round
// trip to a server on the loopback.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "frame_measure.h"
#include "content/services/rating_kiosk.h"
#include "content/services/service_dialog_overlay.h"
#include "garage/Garage_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/ad_network_b.h"
#include "platform/device/settings.h"
#include "platform/device/test_http_server.h"
#include "platform/device/web_request.h"
#include "services/reclam_controller.h"
#include "world_start.h"

namespace {

constexpr const char* kPerCall = "allocs_per_call";  // each bench here times one call

struct World {
  World() {
    overlay = &content::BuildServiceDialogOverlay();
    LoadWorldScene(engine);
    engine.RunSeconds(1);
    video = eng::GameObject::Find("reclam_controller")->GetComponent<game::reclam_controller>();
    garage = eng::GameObject::Find("Garage_controller")->GetComponent<game::Garage_controller>();
  }
  BenchStart start;
  eng::Engine engine;
  content::ServiceDialogOverlay* overlay = nullptr;
  game::reclam_controller* video = nullptr;
  game::Garage_controller* garage = nullptr;
};


void BM_VideoControllerFrame(benchmark::State& state) {
  World w;
  eng::Time::deltaTime = 1.0f / 60.0f;
  w.garage->garage_active = state.range(0) > 0;
  w.video->Update();
  Measure(state, [&] {
    if (state.range(0) == 2) w.video->timer = 10;  // counting, the label changes every second
    w.video->Update();
  }, kPerCall);
  const char* labels[] = {"garage closed", "garage open", "counting"};
  state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_VideoControllerFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_OverlayDuringVideo(benchmark::State& state) {
  World w;
  eng::AdNetworkB::Show(eng::settings::network_b_rewarded_placement, [](eng::ShowResult) {});
  eng::Time::unscaledDeltaTime = 1e-4f;  // a long count: the bar moves, the label seldom changes
  w.overlay->Update();
  Measure(state, [&] { w.overlay->Update(); }, kPerCall);
}
BENCHMARK(BM_OverlayDuringVideo)->Unit(benchmark::kMicrosecond);

// A whole world frame with the terminal placed and the player beside it.
void BM_WorldFrameAtTerminal(benchmark::State& state) {
  World w;
  auto* kiosk = eng::Instantiate(content::RatingKiosk(), {697, 20.1f, 830}, eng::Quaternion{1, 0, 0, 0});
  (void)kiosk;
  w.engine.RunSeconds(1);
  Measure(state, [&] { w.engine.Frame(1.0f / 60.0f); }, kPerCall);
}
BENCHMARK(BM_WorldFrameAtTerminal)->Unit(benchmark::kMicrosecond);

// One connection check against a server on the loopback: the request off the
// main thread, its answer waited for and delivered at the next frame.
void BM_ConnectionCheckLoopback(benchmark::State& state) {
  eng::log::SetQuiet(true);
  eng::Engine engine;
  test::HttpServer server;
  server.Answer(204, "");
  const std::string url = server.Url("/generate_204");
  long answered = 0;
  for (auto _ : state) {
    eng::WebRequest::Get(url, [&](const eng::WebResult& r) { answered += r.ok(); }, 1.0f);
    eng::WebRequest::WaitUntilIdle();
    engine.Frame(1.0f / 60.0f);
  }
  if (answered != state.iterations()) state.SkipWithError("a check went unanswered");
}
BENCHMARK(BM_ConnectionCheckLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
