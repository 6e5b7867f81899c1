/*
 * Checks the numeric rules of the scalar helpers, quaternion stepping and the random generator
 * against small values that can be worked out by hand. The smoothing test feeds each result and
 * its velocity back in for 300 steps of 1/60 s. The random test seeds the generator before
 * drawing, because its state is shared by all callers.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/math/math.h"
#include "platform/core/random.h"

using namespace eng;

TEST(Mathf, ScalarHelpers) {
  // The factor is clamped to 0..1, so 1.5 gives the end value and -1 the start value.
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  // The pattern repeats every 4: 3 is on the way down (4 - 3 = 1), 5 on the way up again (5 - 4 =
  // 1).
  EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  float v = 0, x = 0, angleV = 0, a = 350;
  for (int i = 0; i < 300; ++i) {
    x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
    EXPECT_LE(x, 10.0f);
    a = Mathf::SmoothDampAngle(a, 20, angleV, 0.3f, 1.0f / 60);
  }
  EXPECT_NEAR(x, 10, 1e-3);
  EXPECT_NEAR(Mathf::DeltaAngle(a, 20), 0, 1e-2);  // went the short way through 360
}

TEST(Quat, RotateTowardsStepsAtMostTheGivenAngle) {
  Quaternion from = Quat::Euler(0, 0, 0), to = Quat::Euler(0, 90, 0);
  Quaternion q = Quat::RotateTowards(from, to, 30);
  EXPECT_NEAR(Quat::Angle(from, q), 30, 1e-2);
  // A step of 200 exceeds the 90 degrees left, so it lands on the target.
  EXPECT_NEAR(Quat::Angle(Quat::RotateTowards(from, to, 200), to), 0, 1e-3);
  EXPECT_NEAR(Quat::Angle(Quat::Slerp(from, to, 0.5f), from), 45, 1e-2);
}

TEST(Random, IntegerRangeExcludesUpperAndFloatRangeIncludesBoth) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen.insert(v);
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(99);
  int a = Random::Range(0, 1000000);
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000000), a) << "same seed, same sequence";
}
