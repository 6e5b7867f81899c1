// How the player's car drives on the test track with its real values, in
// touch mode: launch, cornering, hand-brake turns, coasting, parking on a
// slope and a long run of random input.
#include <cmath>
#include <random>

#include "vehicle/vehicle_fixture.h"

namespace {

// Degrees from +z towards +x: forward (0, 0, 1) gives 0 and (1, 0, 0) gives 90. The result jumps
// between 180 and -180, so plain differences between headings only work away from that direction.
float Heading(const eng::Transform& t) {
  const eng::Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * eng::Mathf::Rad2Deg;
}

// Speed of a wheel's tread against the ground it rolls on, m/s.
float SurfaceMinusGround(const eng::WheelCollider& w, const eng::Rigidbody& body) {
  eng::WheelHit hit;
  // A wheel in the air has no ground to slip against and counts as 0, so it passes the wheel-spin
  // check.
  if (!w.GetGroundHit(hit)) return 0;
  // Revolutions per minute become radians per second, then metres per second: 600 rpm on a 0.3 m
  // radius is about 62.8 rad/s, or 18.8 m/s.
  const float surface = w.rpm() * 2 * eng::Mathf::PI / 60 * w.radius;
  const float ground = eng::Vec3::Dot(body.GetPointVelocity(hit.point), hit.forwardDir);
  return surface - ground;
}

struct LaunchCase {
  const char* name;
  float carPower;
  float min60, max60;  // seconds to speed 60
};
class LaunchTest : public VehicleTest, public ::testing::WithParamInterface<LaunchCase> {};

// Samples 12 s of full throttle step by step. The heading is taken after the car settles, so
// movement on the springs does not count as drift.
TEST_P(LaunchTest, FullThrottleRunsStraightWithoutWheelSpinAndHoldsTheLimit) {
  const LaunchCase& c = GetParam();
  LoadTrack([&](game::VehicleControl& v) { v.carSetting.carPower = c.carPower; });
  Seconds(0.5f);  // settle on the springs
  const float heading = Heading(car->transform());
  const float limit = car->carSetting.LimitForwardSpeed;
  Touch(1);
  // Stays -1 if speed 60 is never reached, which fails the min60 check even when min60 is 0.
  float t60 = -1;
  for (int i = 1; i <= 12 * kStepsPerSecond; ++i) {
    Steps(1);
    const float t = static_cast<float>(i) / kStepsPerSecond;
    if (t60 < 0 && car->speed >= 60) {
      t60 = t;
      RecordProperty(std::string("seconds_to_60_power_") + std::to_string(int(c.carPower)), std::to_string(t60));
    }
    // Heading and gear are only checked while the car is still more than 3 below its limit.
    if (car->speed < limit - 3) {
      EXPECT_NEAR(Heading(car->transform()), heading, 1.0f) << "at t " << t;
      if (car->speed < 60) EXPECT_LE(car->currentGear, 3) << "at speed " << car->speed;
    }
    // The first second is left out, so wheel slip while pulling away is not judged.
    if (t > 1)
      for (int w = 0; w < 4; ++w)
        EXPECT_LT(std::fabs(SurfaceMinusGround(Wheel(w), *body)), 3.0f) << "wheel " << w << " at t " << t;
  }
  std::printf("carPower %.0f: 0 to 60 in %.2f s\n", c.carPower, t60);
  EXPECT_GE(t60, c.min60);
  EXPECT_LE(t60, c.max60);
  EXPECT_NEAR(car->speed, limit, 3.0f);
}
INSTANTIATE_TEST_SUITE_P(Levels, LaunchTest,
                         ::testing::Values(LaunchCase{"EngineLevel0", 60, 2, 4},
                                           LaunchCase{"EngineLevel6", 150, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleTest, HalfSteeringAtPartThrottleDrivesASteadyCircle) {
  LoadTrack([](game::VehicleControl& v) { v.transform().SetPosition({0, 0.6f, 0}); });
  Touch(0.4f, 0, 0.5f);
  Seconds(5);
  // Starts beyond any position on the track, so the first sample replaces both corners in x and z;
  // y is not used.
  eng::Vector3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
  for (int i = 0; i < 15 * kStepsPerSecond; ++i) {
    Steps(1);
    const eng::Vector3 p = car->transform().position();
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    for (int w = 0; w < 4; ++w) {
      eng::WheelHit hit;
      if (Wheel(w).GetGroundHit(hit)) EXPECT_LT(std::fabs(hit.sidewaysSlip), 2.0f) << "wheel " << w;
    }
    // An up.y of 0.9 is a lean of about 26 degrees.
    ASSERT_GT(car->transform().up().y, 0.9f) << "tipping";
  }
  // A circle, not a spiral: its extent is round and it keeps moving.
  const float dx = hi.x - lo.x, dz = hi.z - lo.z;
  // The minimum width rules out turning on the spot, and a width-to-depth ratio of 0.85 to 1.15
  // rules out a stretched path.
  EXPECT_GT(dx, 10.0f);
  EXPECT_NEAR(dx / dz, 1.0f, 0.15f);
  EXPECT_GT(car->speed, 10.0f);
}

TEST_F(VehicleTest, HandBrakeTurnSlidesTheRearAndComesToRestUpright) {
  LoadTrack();
  Touch(1);
  ASSERT_GE(StepsUntil([&] { return car->speed >= 62; }, 10 * kStepsPerSecond), 0);
  Touch(0, 0, 1, true);
  float rearSlide = 0;
  for (int i = 0; i < 12 * kStepsPerSecond; ++i) {
    Steps(1);
    // Wheels 2 and 3 are the rear pair; the largest slip of either over the whole run is kept, so
    // a brief slide is enough.
    for (int w = 2; w < 4; ++w) {
      eng::WheelHit hit;
      if (Wheel(w).GetGroundHit(hit)) rearSlide = std::max(rearSlide, std::fabs(hit.sidewaysSlip));
    }
    // Looser than in the steady circle: 0.7 allows a lean of about 45 degrees while the car
    // slides.
    ASSERT_GT(car->transform().up().y, 0.7f) << "tipping over";
  }
  EXPECT_GT(rearSlide, 0.4f);
  EXPECT_LT(car->speed, 1.0f);
}

TEST_F(VehicleTest, ReleasedControlsRollToRestInAStraightLine) {
  LoadTrack();
  Touch(1);
  ASSERT_GE(StepsUntil([&] { return car->speed >= 50; }, 10 * kStepsPerSecond), 0);
  Touch(0);
  const eng::Vector3 from = car->transform().position();
  const float heading = Heading(car->transform());
  // A negative result means the condition was not met within the step limit, here 30 s.
  ASSERT_GE(StepsUntil([&] { return car->speed < 0.1f; }, 30 * kStepsPerSecond), 0);
  const eng::Vector3 to = car->transform().position();
  EXPECT_LT(eng::Vec3::Distance(from, to), 150.0f);
  EXPECT_NEAR(Heading(car->transform()), heading, 1.0f);
  EXPECT_LT(std::fabs(to.x - from.x), 1.0f);
  // At rest without input, each wheel must be held by the brake.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Wheel(i).brakeTorque, 1000.0f);
}

TEST_F(VehicleTest, ParkedOnASlopeItDoesNotCreep) {
  const eng::Vector3 foot = content::track::kSlopeFoot;
  const float a = content::track::kSlopeDegrees * eng::Mathf::Deg2Rad;
  LoadTrack([&](game::VehicleControl& v) {
    // Starts 30 m up the incline from its foot, split into height and distance: a 10 degree slope
    // would give 5.2 m up and 29.5 m along. The extra 0.6 m leaves room for the wheels, and the
    // pitch below lines the car up with the surface.
    v.transform().SetPosition({foot.x, foot.y + 30 * std::sin(a) + 0.6f, foot.z + 30 * std::cos(a)});
    v.transform().SetEulerAngles({-content::track::kSlopeDegrees, 0, 0});
  });
  Seconds(5);
  EXPECT_LT(eng::Vec3::Magnitude(body->velocity()), 0.05f);
  const eng::Vector3 p = car->transform().position();
  Seconds(2);
  // Catches slow creep that a single velocity reading could miss: 0.05 m/s for 2 s would already
  // reach this 0.1 m limit.
  EXPECT_LT(eng::Vec3::Distance(p, car->transform().position()), 0.1f);
}

TEST_F(VehicleTest, OverTheRampIntoAWallThenRandomInputStaysFiniteAndOnTheGround) {
  const eng::Vector3 ramp = content::track::kRampFoot;
  LoadTrack([&](game::VehicleControl& v) { v.transform().SetPosition({ramp.x, 0.6f, ramp.z - 30}); });
  // A fixed seed keeps the random sequence repeatable, so a failure can be run again.
  std::mt19937 rng(20240607u);
  std::uniform_real_distribution<float> unit(-1, 1);
  float maxHeight = 0;
  // Full throttle over the ramp and on into the north wall, then random input.
  Touch(1);
  for (int i = 0; i < 14 * kStepsPerSecond; ++i) {
    Steps(1);
    maxHeight = std::max(maxHeight, car->transform().position().y);
    ASSERT_TRUE(std::isfinite(car->transform().position().y));
  }
  EXPECT_GT(maxHeight, 3.0f) << "went over the ramp";
  // Counts on from the 14 s already driven, so s in the failure message is time since the start;
  // 46 s at two commands a second makes 92 commands.
  for (int s = 14; s < 60; ++s) {
    // A new command every half second; throttle mostly forward.
    for (int half = 0; half < 2; ++half) {
      const float a = unit(rng);
      // One draw picks throttle or its opposite, never both: a = -0.2 gives throttle 0.2, while a
      // = -0.5 gives no throttle and -1. Throttle is chosen about 65 % of the time, the fourth
      // argument is true about 15 % and the last about 25 %.
      Touch(a > -0.3f ? std::fabs(a) : 0, a <= -0.3f ? -1.0f : 0, unit(rng), unit(rng) > 0.7f,
            unit(rng) > 0.5f);
      for (int i = 0; i < kStepsPerSecond / 2; ++i) {
        Steps(1);
        const eng::Vector3 p = car->transform().position(), v = body->velocity();
        // Checked after each step, so the run stops at the first NaN or infinity, before it
        // spreads further.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        ASSERT_TRUE(std::isfinite(car->motorRPM) && std::isfinite(Access::slip(*car)));
        maxHeight = std::max(maxHeight, p.y);
        ASSERT_LT(v.y, 12.0f) << "launched at " << s << " s";
      }
    }
  }
  // Covers both phases, since maxHeight also holds the peak of the ramp jump.
  EXPECT_LT(maxHeight, 8.0f);
}

}  // namespace
