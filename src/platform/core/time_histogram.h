#pragma once
// Durations counted in fixed memory: log-spaced bins from 1 µs to 100 s,
// each 1 % wider than the one before, so any quantile comes back within
// 0.5 % of the true value however long the run (a run of hours keeps the
// same few kilobytes as one of seconds). Mean, minimum and maximum are exact.
#include <array>
#include <cstdint>

namespace eng {

class TimeHistogram {
 public:
  void Add(double seconds);
  int64_t count() const { return count_; }
  double mean() const { return count_ ? sum_ / double(count_) : 0; }
  double min() const { return count_ ? min_ : 0; }
  double max() const { return count_ ? max_ : 0; }
  // The value below which the fraction q (0 … 1) of the durations lie; 0
  // when nothing was added. The lowest and highest are exact.
  double Quantile(double q) const;

  static constexpr double kLowest = 1e-6, kHighest = 100, kRatio = 1.01;
  static constexpr int kBins = 1852;  // ceil(ln(kHighest / kLowest) / ln(kRatio))

 private:
  std::array<int64_t, kBins> bins_{};
  int64_t count_ = 0;
  double sum_ = 0, min_ = 0, max_ = 0;
};

}  // namespace eng
