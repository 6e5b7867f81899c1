// Cars at the arrival node of a junction: held before the stop line at Stop
// and Wait, on again at Go, never held where they entered; a follower stops
// behind a held car without touching it, from its cruise speed or speeding
// up from close behind.
#include <gtest/gtest.h>

#include "traffic_fixture.h"

namespace {

using game::TrafficMode;

class ArrivalTest : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    Build(Cross());
  }
  // Runs until the car is at its top cruise speed heading north on "s".
  game::AIVehicle& CruisingNorth(int node = 1) {
    game::AIVehicle& car = Car("s", node, 2);
    Seconds(0.1f);
    car.forwardSpeed = content::traffic::kForwardSpeed * 1.2f;  // the top of the random spread
    return car;
  }
};

TEST_F(ArrivalTest, ACarRestsBeforeTheStopLineUntilGo) {
  for (TrafficMode held : {TrafficMode::Stop, TrafficMode::Wait}) {
    game::Node& arrival = NodeOf("s", kSteps + 1);
    arrival.trafficMode = held;
    game::AIVehicle& car = CruisingNorth();
    float top = 0;
    ASSERT_TRUE(Until(
        [&] {
          top = std::max(top, Speed(car));
          return Pos(car).z > -60 && Speed(car) < 0.5f;
        },
        40));
    EXPECT_GT(top, 40) << "cruised at the top speed";
    Seconds(3);
    EXPECT_LT(Front(car).z, -kStopLine) << "before the stop line";
    EXPECT_GT(Front(car).z, -kStopLine - 8) << "near it";
    EXPECT_TRUE(car.trafficStop);
    EXPECT_TRUE(car.AIBrake);
    arrival.trafficMode = TrafficMode::Go;
    EXPECT_TRUE(Until([&] { return Pos(car).z > 0 || std::abs(Pos(car).x) > 14; }, 15)) << "drove on";
    eng::Destroy(&car.gameObject());
    Seconds(0.1f);
  }
}

TEST_F(ArrivalTest, TheNodeWhereACarEntersDoesNotHoldIt) {
  // Leaving J northwards: "n" node 1 is J's way, held, but the car enters there.
  NodeOf("n", 1).trafficMode = TrafficMode::Stop;
  game::AIVehicle& car = Car("n", 1, 2);
  Seconds(6);
  EXPECT_FALSE(car.trafficStop);
  EXPECT_GT(Pos(car).z, 50);
}

TEST_F(ArrivalTest, AFollowerCopiesTheHeldCarsBrakeAndStopsWithoutTouching) {
  NodeOf("s", kSteps + 1).trafficMode = TrafficMode::Stop;
  game::AIVehicle& leader = CruisingNorth(7);
  game::AIVehicle& follower = Car("s", 1, 2);
  Seconds(0.1f);
  follower.forwardSpeed = content::traffic::kForwardSpeed * 1.2f;
  float gap = 1e9f;
  bool copied = false;
  for (int i = 0; i < 40 * 60; ++i) {
    engine->Frame(kDt);
    gap = std::min(gap, Rear(leader).z - Front(follower).z);
    copied |= follower.AIBrake && leader.trafficStop;
  }
  EXPECT_TRUE(leader.trafficStop);
  EXPECT_LT(Speed(follower), 0.5f);
  EXPECT_TRUE(copied);
  EXPECT_GT(gap, 0.5f) << "never touched";
  EXPECT_LT(Rear(leader).z - Front(follower).z, 25) << "queued close behind";
}

TEST_F(ArrivalTest, ACarSpeedingUpCloseBehindAHeldCarStopsWithoutTouching) {
  // From a standstill 5 to 45 m behind a car held at the light the
  // follower speeds up hard, its body pitching as it does, then brakes: its
  // probes find the held car in time from every start.
  NodeOf("s", kSteps + 1).trafficMode = TrafficMode::Stop;
  game::AIVehicle& leader = CruisingNorth(12);
  ASSERT_TRUE(Until([&] { return leader.trafficStop && Speed(leader) < 0.5f; }, 30));
  for (int start : {15, 16, 17, 18}) {
    SCOPED_TRACE(start);
    game::AIVehicle& follower = Car("s", start, 2);
    Seconds(0.1f);
    follower.forwardSpeed = content::traffic::kForwardSpeed * 1.2f;
    float gap = 1e9f;
    for (int i = 0; i < 15 * 60; ++i) {
      engine->Frame(kDt);
      gap = std::min(gap, Rear(leader).z - Front(follower).z);
    }
    EXPECT_LT(Speed(follower), 0.5f);
    EXPECT_GT(gap, 0.5f) << "never touched";
    eng::Destroy(&follower.gameObject());
    Seconds(0.1f);
  }
}

TEST_F(ArrivalTest, AQueueAtALongRedStandsInLineWithoutTouchingAndLeavesAtGo) {
  // Three cars from the top cruise speed behind a red that lasts (a light
  // frozen while the player is far away): the queue never backs out of
  // line, none touches the car ahead, and all leave at Go.
  game::Node& arrival = NodeOf("s", kSteps + 1);
  arrival.trafficMode = TrafficMode::Stop;
  game::AIVehicle& first = CruisingNorth(9);
  game::AIVehicle& second = Car("s", 5, 2);
  game::AIVehicle& third = Car("s", 1, 2);
  Seconds(0.1f);
  second.forwardSpeed = third.forwardSpeed = content::traffic::kForwardSpeed * 1.2f;
  game::AIVehicle* queue[] = {&first, &second, &third};
  float gap = 1e9f;
  bool outOfLine = false;
  for (int i = 0; i < 60 * 60; ++i) {
    engine->Frame(kDt);
    for (int k = 1; k < 3; ++k) {
      gap = std::min(gap, Rear(*queue[k - 1]).z - Front(*queue[k]).z);
      outOfLine |= AIAccess::RearGear(*queue[k]);
    }
  }
  EXPECT_TRUE(first.trafficStop);
  for (game::AIVehicle* car : queue) EXPECT_LT(Speed(*car), 0.5f);
  EXPECT_FALSE(outOfLine) << "no car started waiting to back out";
  EXPECT_GT(gap, 0.5f) << "never touched";
  for (int k = 1; k < 3; ++k) {
    EXPECT_LT(Rear(*queue[k - 1]).z - Front(*queue[k]).z, 5) << "drawn up a car length or less behind";
    EXPECT_NEAR(Pos(*queue[k]).x, Pos(*queue[k - 1]).x, 1.0f) << "in line, not beside it";
  }
  arrival.trafficMode = TrafficMode::Go;
  EXPECT_TRUE(Until([&] { return Pos(third).z > -20; }, 30)) << "the last one drove on";
}

}  // namespace
