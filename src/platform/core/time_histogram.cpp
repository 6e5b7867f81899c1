#include "platform/core/time_histogram.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
const double kLogRatio = std::log(TimeHistogram::kRatio);
}  // namespace

void TimeHistogram::Add(double seconds) {
  if (!(seconds >= 0)) return;  // NaN or negative: no duration
  const double v = std::clamp(seconds, kLowest, kHighest);
  const int bin = std::min(kBins - 1, int(std::log(v / kLowest) / kLogRatio));
  ++bins_[size_t(bin)];
  min_ = count_ ? std::min(min_, seconds) : seconds;
  max_ = count_ ? std::max(max_, seconds) : seconds;
  sum_ += seconds;
  ++count_;
}

double TimeHistogram::Quantile(double q) const {
  if (!count_) return 0;
  const int64_t rank = std::min(count_ - 1, int64_t(std::clamp(q, 0.0, 1.0) * double(count_)));
  if (rank == 0) return min_;  // the ends are known exactly
  if (rank == count_ - 1) return max_;
  int64_t seen = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    seen += bins_[size_t(bin)];
    if (seen > rank) {
      // The middle of the bin (geometrically), kept inside what was seen.
      const double mid = kLowest * std::exp((bin + 0.5) * kLogRatio);
      return std::clamp(mid, min_, max_);
    }
  }
  return max_;
}

}  // namespace eng
