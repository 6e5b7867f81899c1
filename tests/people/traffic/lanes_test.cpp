// Lanes on two-way roads: a car keeps to its offset right of the road line
// and off the kerb, and after turning either way at a junction it settles
// into the new road's lane.
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "traffic_fixture.h"

namespace {

class LaneTest : public TrafficTest {
 protected:
  static constexpr float kRoadHalfWidth = kWidth + 1.5f;
  static constexpr float kCarHalfWidth = 0.9f;
};

TEST_F(LaneTest, OnAStraightTwoWayRoadTheCarKeepsItsOffset) {
  Build(Cross(), {0, 100, 400});
  game::AIVehicle& car = Car("s", 3, 2);
  ASSERT_TRUE(Until([&] { return Pos(car).z > -180; }, 20));
  int samples = 0;
  while (Pos(car).z < -60) {
    engine->Frame(kDt);
    const float x = Pos(car).x;  // heading north: right of the line is +x
    EXPECT_NEAR(x, car.widthDistance, 0.6f);
    EXPECT_GT(x - kCarHalfWidth, 0) << "right of the road line";
    EXPECT_LT(x + kCarHalfWidth, kRoadHalfWidth) << "off the kerb";
    ++samples;
  }
  EXPECT_GT(samples, 100);
}

TEST_F(LaneTest, AfterTurningEitherWayTheCarSettlesInTheNewLane) {
  Build(Cross(), {0, 100, 400});
  bool turned[2] = {false, false};  // left, right
  for (unsigned seed = 1; seed < 20 && !(turned[0] && turned[1]); ++seed) {
    eng::Random::InitState(seed);
    game::AIVehicle& car = Car("s", 13, 2);
    ASSERT_TRUE(Until([&] { return std::abs(Pos(car).x) > 20 || Pos(car).z > 20; }, 30)) << seed;
    const float sign = Pos(car).x > 20 ? 1.0f : Pos(car).x < -20 ? -1.0f : 0.0f;
    if (sign == 0) {  // straight on
      eng::Destroy(&car.gameObject());
      Seconds(0.1f);
      continue;
    }
    turned[sign > 0 ? 1 : 0] = true;
    // Where it last strays from its lane; from there on it holds it.
    float settled = 0;
    while (std::abs(Pos(car).x) < kArmStart + 60) {
      engine->Frame(kDt);
      const float right = -sign * Pos(car).z;  // heading east the right of the line is -z
      const bool inLane = std::abs(right - car.widthDistance) < 0.8f && right - kCarHalfWidth > 0 &&
                          right + kCarHalfWidth < kRoadHalfWidth;
      if (!inLane) settled = std::abs(Pos(car).x) - kRoadHalfWidth;
    }
    // Taken at cruising speed, the tight right turn swings wide and takes
    // longer to settle than the left.
    EXPECT_LT(settled, 50) << seed;
    eng::Destroy(&car.gameObject());
    Seconds(0.1f);
  }
  EXPECT_TRUE(turned[0]);
  EXPECT_TRUE(turned[1]);
}

}  // namespace
