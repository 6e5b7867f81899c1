#pragma once
// Figures of one run, written as JSON by --report: frame times, the cost of
// the fixed steps, what the renderer drew, live objects, the population
// (cars and pedestrians against their caps, pedestrians come, gone and
// killed), the street props hit and removed, and peak memory.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/time_histogram.h"
#include "people/AIContoller.h"
#include "world/Rigidbody_forObjects_and_destroy.h"

namespace app {

// Times the fixed steps: from the end of input polling (it runs last in
// that phase) to the end of each frame's last fixed step (it runs last there).
class FixedStepTimer : public eng::EngineSystem {
 public:
  void PollInput() override;
  void FixedStep(float dt) override;
  int Order() const override { return 1 << 20; }
  double totalSeconds() const { return total_; }
  long long steps() const { return steps_; }

 private:
  double frameStart_ = 0, lastEnd_ = 0;
  double total_ = 0;
  long long steps_ = 0;
  bool stepped_ = false;
  friend class RunReport;
  void EndFrame();
};

// Keeps its figures in fixed memory, so a run of hours costs what one of
// minutes does; besides the whole run, each 5 simulated minutes get their
// own frame times, live objects and peak memory (a dozen small records an
// hour), so a long soak shows whether anything grows.
class RunReport {
 public:
  static constexpr double kWindowSeconds = 300;
  RunReport() { windows_.reserve(64); }

  // After each frame: its wall time and the renderer's counters.
  void AddFrame(double seconds, int drawCalls, long long triangles, FixedStepTimer& timer);
  bool Write(const std::string& path, double wallSeconds) const;
  int64_t frames() const { return frameTimes_.count(); }

 private:
  struct Window {
    double endSeconds;  // simulated time at its end
    int64_t frames;
    double meanMs, p99Ms;
    size_t liveObjects;
    double peakRssMb;
  };
  Window Current() const;
  void CloseWindow();

  eng::TimeHistogram frameTimes_, windowTimes_;
  std::vector<Window> windows_;
  double windowEnds_ = kWindowSeconds;
  double drawCalls_ = 0, triangles_ = 0;
  int maxDrawCalls_ = 0;
  // The world's population as of the last frame that had one.
  struct Population {
    int vehicles = 0, maxVehicles = 0, humans = 0, maxHumans = 0;
    game::AIContoller::Tally tally;
  } population_;
  game::PropTally props_;
};

}  // namespace app
