// The synthesised clips: all there, audible, unclipped, loops without seams.
#include "platform/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace eng {
namespace {

struct Expected {
  const char* name;
  float minSeconds, maxSeconds;
  bool loop;
};

// Every clip the game asks for by name, with a plausible length.
const Expected kClips[] = {
    {"engine_loop", 0.5f, 4, true}, {"horn", 0.3f, 2, false},       {"click", 0.01f, 0.2f, false},
    {"coin", 0.2f, 1.5f, false},    {"crash", 0.5f, 3, false},      {"skid", 0.5f, 4, true},
    {"roll_street", 0.5f, 4, true}, {"roll_grass", 0.5f, 4, true},  {"step_street_1", 0.05f, 0.5f, false},
    {"step_street_2", 0.05f, 0.5f, false}, {"step_grass_1", 0.05f, 0.5f, false},
    {"step_grass_2", 0.05f, 0.5f, false},  {"step_floor_1", 0.05f, 0.5f, false},
    {"step_floor_2", 0.05f, 0.5f, false},  {"door_open", 0.2f, 1.5f, false},
    {"door_close", 0.2f, 1.5f, false},     {"nitro", 4.5f, 5, false},
    {"notify", 0.3f, 2, false},            {"sea", 3, 20, true},
    {"cry_1", 0.2f, 1.5f, false},          {"cry_2", 0.2f, 1.5f, false},
    {"purchase", 0.3f, 1.5f, false},       {"install", 0.2f, 1.0f, false},
    {"spray_paint", 0.5f, 2, false},       {"ring", 0.3f, 1.5f, false},
    {"crash_metal", 0.5f, 2, false},       {"crash_wood", 0.4f, 2, false},
    {"buy_house", 1.0f, 2, false},
};

double Rms(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t x : s) sum += static_cast<double>(x) * x;
  return std::sqrt(sum / s.size()) / 32768.0;
}

TEST(ClipLibrary, EveryClipIsAudibleUnclippedAndOfPlausibleLength) {
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    auto clip = ClipLibrary::Get(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, e.name);
    EXPECT_EQ(clip->seamlessLoop, e.loop);
    EXPECT_GE(clip->length(), e.minSeconds);
    EXPECT_LE(clip->length(), e.maxSeconds);
    int peak = 0;
    double mean = 0;
    for (int16_t x : clip->samples) {
      peak = std::max(peak, std::abs(static_cast<int>(x)));
      mean += x;
    }
    mean /= clip->samples.size() * 32768.0;
    EXPECT_LT(peak, 32767 * 0.95) << "too close to clipping";
    EXPECT_GT(peak, 32767 * 0.3) << "too quiet";
    EXPECT_GT(Rms(clip->samples), 0.02) << "nearly silent";
    EXPECT_LT(std::fabs(mean), 0.02) << "DC offset";
    if (!e.loop) {
      // One-shots start and end at rest, so they never click.
      EXPECT_LT(std::abs(clip->samples.front()), 1000);
      EXPECT_LT(std::abs(clip->samples.back()), 1000);
    }
  }
}

TEST(ClipLibrary, LoopsJoinWithoutASeam) {
  for (const Expected& e : kClips) {
    if (!e.loop) continue;
    SCOPED_TRACE(e.name);
    const auto& s = ClipLibrary::Get(e.name)->samples;
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    int typical = steps[steps.size() * 99 / 100];
    // The jump from the last sample back to the first is an ordinary step.
    EXPECT_LE(std::abs(s.back() - s.front()), typical);
    // And the loudness is the same on both sides of the join.
    size_t w = s.size() / 100;
    std::vector<int16_t> head(s.begin(), s.begin() + w), tail(s.end() - w, s.end());
    EXPECT_NEAR(Rms(head), Rms(tail), 0.35 * Rms(s));
  }
}

TEST(ClipLibrary, VariantsDifferAndClipsAreMadeOnce) {
  for (const char* kind : {"step_street", "step_grass", "step_floor", "cry"}) {
    std::string base = kind;
    EXPECT_NE(ClipLibrary::Get(base + "_1")->samples, ClipLibrary::Get(base + "_2")->samples) << kind;
  }
  EXPECT_EQ(ClipLibrary::Get("horn"), ClipLibrary::Get("horn"));
  EXPECT_EQ(ClipLibrary::Names().size(), std::size(kClips));
}

TEST(ClipLibrary, UnknownNameIsLoggedAndGivesNothing) {
  log::StartCapture();
  EXPECT_EQ(ClipLibrary::Get("trumpet"), nullptr);
  EXPECT_TRUE(log::Contains("trumpet"));
  log::StopCapture();
}

// The engine loop is tonal: its energy sits at the firing rate's harmonics,
// so pitching it up and down sounds like revs rather than noise.
TEST(ClipLibrary, EngineLoopIsPeriodicAtTheFiringRate) {
  const auto& s = ClipLibrary::Get("engine_loop")->samples;
  auto correlation = [&](size_t lag) {
    double xy = 0, xx = 0;
    for (size_t i = 0; i + lag < s.size(); ++i) {
      xy += static_cast<double>(s[i]) * s[i + lag];
      xx += static_cast<double>(s[i]) * s[i];
    }
    return xy / xx;
  };
  size_t cycle = 44100 / 30;  // two firings: the engine's repeating pattern
  EXPECT_GT(correlation(cycle), 0.8);
  EXPECT_LT(correlation(cycle / 4), 0.8);
}

}  // namespace
}  // namespace eng
