/*
 * Feeds 100000 random frame times of three shapes into the histogram and into a plain vector, then
 * compares the two. The sorted vector gives the exact quantiles. A second test covers the empty
 * histogram, rejected values and extremes.
 */
#include "platform/core/time_histogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace eng {
namespace {

struct Spread {
  const char* name;
  double (*draw)(std::mt19937& rng);
};

// Frame times of several shapes: the median and p99 come back within 1 % of
// the exact ones from the sorted values; mean, min and max are exact.
TEST(TimeHistogramTest, QuantilesWithinOnePercentOfTheExactOnes) {
  const Spread spreads[] = {
      {"steady 60 fps with jitter",
       [](std::mt19937& r) { return std::normal_distribution<double>(1.0 / 60, 0.0005)(r); }},
      {"mostly fast with long hitches",
       [](std::mt19937& r) {
         // About 3 % are hitches of 0.25 to 0.31 s, so the p99 falls among them and the median
         // among the fast frames.
         return std::uniform_real_distribution<double>()(r) < 0.03 ? 0.25 + 0.01 * (r() % 7) : 0.004 + 1e-6 * (r() % 900);
       }},
      {"spread over decades", [](std::mt19937& r) { return std::exp(std::uniform_real_distribution<double>(-12, 1)(r)); }},
  };
  for (const Spread& s : spreads) {
    SCOPED_TRACE(s.name);
    std::mt19937 rng(5);
    TimeHistogram h;
    std::vector<double> all;
    for (int i = 0; i < 100000; ++i) {
      // Add ignores negative values, so the clamp keeps the count at exactly 100000.
      const double v = std::max(0.0, s.draw(rng));
      all.push_back(v);
      h.Add(v);
    }
    std::sort(all.begin(), all.end());
    for (double q : {0.5, 0.99}) {
      // For 100000 values the median is at index 50000 and the p99 at 99000; the min would keep q
      // = 1 inside the vector.
      const double exact = all[std::min(all.size() - 1, size_t(q * double(all.size())))];
      EXPECT_NEAR(h.Quantile(q), exact, exact * 0.01) << "q " << q;
    }
    double sum = 0;
    for (double v : all) sum += v;
    EXPECT_EQ(h.count(), 100000);
    EXPECT_NEAR(h.mean(), sum / double(all.size()), 1e-12);
    EXPECT_EQ(h.min(), all.front());
    EXPECT_EQ(h.max(), all.back());
  }
}

TEST(TimeHistogramTest, EmptyOutOfRangeAndNoNumber) {
  TimeHistogram h;
  EXPECT_EQ(h.Quantile(0.5), 0);
  EXPECT_EQ(h.mean(), 0);
  h.Add(std::nan(""));
  h.Add(-1);
  EXPECT_EQ(h.count(), 0);
  h.Add(1e-9);
  h.Add(1000);
  EXPECT_EQ(h.Quantile(0), 1e-9) << "kept inside what was seen";
  EXPECT_EQ(h.Quantile(1), 1000);
}

}  // namespace
}  // namespace eng
