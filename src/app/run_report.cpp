/*
 * Gathers the figures of a run frame by frame and writes them as JSON at the end. FixedStepTimer
 * notes the time at input polling and again at each fixed step; AddFrame then closes the timer's
 * frame, so it has to be called once per frame after the steps. Frame times go into two
 * histograms, one for the whole run and one that is emptied whenever a window closes.
 */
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
// A steady clock does not jump when the system time is set, so differences between two readings
// hold.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes. It is the peak since the process began, so the figure in a
  // later window is never below an earlier one.
  return double(usage.ru_maxrss) / 1024.0;
}
double Ms(double s) { return s * 1000.0; }
}  // namespace

void FixedStepTimer::PollInput() {
  frameStart_ = Now();
  stepped_ = false;
}

void FixedStepTimer::FixedStep(float) {
  // Overwritten by each step, so the last one counts: three steps in a frame add three to steps_
  // but one span to total_.
  lastEnd_ = Now();
  stepped_ = true;
  ++steps_;
}

void FixedStepTimer::EndFrame() {
  // A frame without a fixed step adds no time, though its polling set frameStart_.
  if (stepped_) total_ += lastEnd_ - frameStart_;
  stepped_ = false;
}

void RunReport::AddFrame(double seconds, int drawCalls, long long triangles, FixedStepTimer& timer) {
  frameTimes_.Add(seconds);
  windowTimes_.Add(seconds);
  // Tested after the frame is added, so the frame that crosses the boundary belongs to the window
  // it ends.
  if (eng::Time::time >= windowEnds_) CloseWindow();
  drawCalls_ += drawCalls;
  triangles_ += double(triangles);
  maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
  if (const game::AIContoller* m = game::AIContoller::manager.get())
    population_ = {m->currentVehicles, m->maxVehicles, m->currentHumans, m->maxHumans, m->tally()};
  // Replaced, not added up: the report shows the tally as of the last frame.
  props_ = game::Rigidbody_forObjects_and_destroy::tally;
  timer.EndFrame();
}

RunReport::Window RunReport::Current() const {
  return {eng::Time::time,   windowTimes_.count(), Ms(windowTimes_.mean()), Ms(windowTimes_.Quantile(0.99)),
          eng::Engine::Get().liveObjectCount(), PeakRssMb()};
}

void RunReport::CloseWindow() {
  // Current reads windowTimes_, so the record is taken before the reset.
  windows_.push_back(Current());
  // The next end then moves on in whole windows: if time jumps from 290 to 910 s, one window is
  // closed and the next ends at 1200, with no empty ones between.
  windowTimes_ = {};
  while (windowEnds_ <= eng::Time::time) windowEnds_ += kWindowSeconds;
}

bool RunReport::Write(const std::string& path, double wallSeconds) const {
  const int64_t n = frameTimes_.count();
  const double mean = frameTimes_.mean();
  const double median = frameTimes_.Quantile(0.5);
  const double p99 = frameTimes_.Quantile(0.99);
  const auto* timer = eng::Engine::Get().FindSystem<FixedStepTimer>();
  // Without a timer the steps are 0, and the test on steps below then also keeps the null pointer
  // from being used.
  const long long steps = timer ? timer->steps() : 0;
  std::ofstream out(path);
  out << "{\n"
      << "  \"frames\": " << n << ",\n"
      << "  \"simulated_seconds\": " << eng::Time::time << ",\n"
      << "  \"wall_seconds\": " << wallSeconds << ",\n"
      << "  \"frame_ms\": {\"mean\": " << Ms(mean) << ", \"median\": " << Ms(median) << ", \"p99\": " << Ms(p99)
      << "},\n"
      << "  \"fixed_steps\": " << steps << ",\n"
      << "  \"fixed_step_ms_mean\": " << (steps ? Ms(timer->totalSeconds() / double(steps)) : 0) << ",\n"
      << "  \"draw_calls_per_frame\": " << (n ? drawCalls_ / double(n) : 0) << ",\n"
      << "  \"draw_calls_max\": " << maxDrawCalls_ << ",\n"
      << "  \"triangles_per_frame\": " << (n ? triangles_ / double(n) : 0) << ",\n"
      << "  \"live_objects\": " << eng::Engine::Get().liveObjectCount() << ",\n"
      << "  \"population\": {\"vehicles\": {\"current\": " << population_.vehicles << ", \"max\": "
      << population_.maxVehicles << ", \"peak\": " << population_.tally.peakVehicles << "}, \"humans\": {\"current\": "
      << population_.humans << ", \"max\": " << population_.maxHumans << ", \"peak\": " << population_.tally.peakHumans
      << "}, \"pedestrians_spawned\": " << population_.tally.humansSpawned << ", \"pedestrians_despawned\": "
      << population_.tally.humansDespawned << ", \"pedestrians_killed\": " << population_.tally.humansKilled << "},\n"
      << "  \"props\": {\"hit\": " << props_.hit << ", \"removed\": " << props_.removed << "},\n"
      << "  \"peak_rss_mb\": " << PeakRssMb() << ",\n"
      << "  \"windows\": [";
  auto window = [&](const Window& w, bool last) {
    out << "\n    {\"end_seconds\": " << w.endSeconds << ", \"frames\": " << w.frames << ", \"frame_ms\": {\"mean\": "
        << w.meanMs << ", \"p99\": " << w.p99Ms << "}, \"live_objects\": " << w.liveObjects
        << ", \"peak_rss_mb\": " << w.peakRssMb << "}" << (last ? "" : ",");
  };
  const bool open = windowTimes_.count() > 0;  // the last window, as far as it got
  // JSON allows no comma after the last element. With two closed windows and an open one, both
  // closed ones get a comma and the open one does not.
  for (size_t i = 0; i < windows_.size(); ++i) window(windows_[i], i + 1 == windows_.size() && !open);
  if (open) window(Current(), true);
  out << "\n  ]\n}\n";
  // A stream keeps its error state, so this one test also catches a file that could not be opened.
  if (!out) {
    eng::Log("report: could not write " + path);
    return false;
  }
  return true;
}

}  // namespace app
