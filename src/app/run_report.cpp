#include "app/run_report.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace app {
namespace {
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void FixedStepTimer::PollInput() {
  frameStart_ = Now();
  stepped_ = false;
}

void FixedStepTimer::FixedStep(float) {
  lastEnd_ = Now();
  stepped_ = true;
  ++steps_;
}

void FixedStepTimer::EndFrame() {
  if (stepped_) total_ += lastEnd_ - frameStart_;
  stepped_ = false;
}

void RunReport::AddFrame(double seconds, int drawCalls, long long triangles, FixedStepTimer& timer) {
  frameTimes_.Add(seconds);
  drawCalls_ += drawCalls;
  triangles_ += double(triangles);
  maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
  timer.EndFrame();
}

bool RunReport::Write(const std::string& path, double wallSeconds) const {
  const int64_t n = frameTimes_.count();
  auto ms = [](double s) { return s * 1000.0; };
  const double mean = frameTimes_.mean();
  const double median = frameTimes_.Quantile(0.5);
  const double p99 = frameTimes_.Quantile(0.99);
  const auto* timer = eng::Engine::Get().FindSystem<FixedStepTimer>();
  const long long steps = timer ? timer->steps() : 0;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  std::ofstream out(path);
  out << "{\n"
      << "  \"frames\": " << n << ",\n"
      << "  \"simulated_seconds\": " << eng::Time::time << ",\n"
      << "  \"wall_seconds\": " << wallSeconds << ",\n"
      << "  \"frame_ms\": {\"mean\": " << ms(mean) << ", \"median\": " << ms(median) << ", \"p99\": " << ms(p99)
      << "},\n"
      << "  \"fixed_steps\": " << steps << ",\n"
      << "  \"fixed_step_ms_mean\": " << (steps ? ms(timer->totalSeconds() / double(steps)) : 0) << ",\n"
      << "  \"draw_calls_per_frame\": " << (n ? drawCalls_ / double(n) : 0) << ",\n"
      << "  \"draw_calls_max\": " << maxDrawCalls_ << ",\n"
      << "  \"triangles_per_frame\": " << (n ? triangles_ / double(n) : 0) << ",\n"
      << "  \"live_objects\": " << eng::Engine::Get().liveObjectCount() << ",\n"
      << "  \"peak_rss_mb\": " << double(usage.ru_maxrss) / 1024.0 << "\n"
      << "}\n";
  if (!out) {
    eng::Log("report: could not write " + path);
    return false;
  }
  return true;
}

}  // namespace app
