// Collision reactions: crash slip and sound, the slip exchange between cars,
// and water restarting the level.
#include <cmath>

#include "platform/physics/colliders.h"
#include "vehicle/vehicle_fixture.h"

namespace {

// Crash, slip and water reactions are tested in two ways. Some tests drive the car into a wall, a
// parked car or a pool and let the physics report the contact; the parameterised one builds a
// collision by hand and calls the handlers itself, which gives exact numbers. Slip goes to the car
// that is hit, so most checks on slip2 read the other car.
TEST_F(VehicleTest, CrashIntoAWallLosesGripAndPlaysTheCrashSound) {
  LoadTrack([](game::VehicleControl& v) {
    v.transform().SetPosition({0, 0.6f, content::track::kWallDistance - 120});
  });
  Touch(1);
  float before = 0;
  const int hit = StepsUntil(
      [&] {
        // Losing more than 10 within one step counts as the impact. The earlier speed is then
        // kept: in a fall from 80 to 65, before stays 80.
        const bool dropped = car->speed < before - 10;
        if (!dropped) before = car->speed;
        return dropped;
      },
      15 * kStepsPerSecond);
  ASSERT_GE(hit, 0) << "never hit the north wall";
  EXPECT_GT(before, 60);
  // From 75 this asks for a slip above 4.
  EXPECT_GT(Access::slip(*car), 0.8f * before / 15) << "slip set from the speed before the crash";
  EXPECT_TRUE(car->carSounds.crash->isPlaying());
  EXPECT_GE(car->carSounds.crash->volume, 0.1f);
  EXPECT_LE(car->carSounds.crash->volume, 1.0f);
}

struct CarHit {
  eng::Vector3 relativeVelocity;
  // The expected slip: the length of the relative velocity, at most 10. So 12 gives 10, and (3, 4,
  // 0) gives 5.
  float slip2;
};
class CarHitTest : public VehicleTest, public ::testing::WithParamInterface<CarHit> {};

TEST_P(CarHitTest, HittingACarLoosensItsTyresAndDampsThisCar) {
  LoadTrack();
  Steps(2);
  // Describes the other car as the one hit, just as this car would see it.
  eng::Collision c{};
  c.collider = other->GetComponentInChildren<eng::BoxCollider>();
  c.gameObject = &c.collider->gameObject();
  c.rigidbody = other->GetComponent<eng::Rigidbody>();
  c.transform = &other->transform();
  c.relativeVelocity = GetParam().relativeVelocity;
  body->SetVelocity({1, 4, 2});
  body->SetAngularVelocity({0.2f, 0.4f, 0.6f});
  car->OnCollisionEnter(c);
  EXPECT_FLOAT_EQ(Access::slip2(*other), GetParam().slip2);
  EXPECT_FLOAT_EQ(Access::slip2(*car), 0);
  const eng::Vector3 v = body->velocity(), w = body->angularVelocity();
  // Only the vertical speed is halved, 4 to 2.
  EXPECT_NEAR(v.x, 1, 1e-4);
  EXPECT_NEAR(v.y, 2, 1e-4);
  EXPECT_NEAR(v.z, 2, 1e-4);
  // Spin is halved on each axis, and reversed on x and z but not on y.
  EXPECT_NEAR(w.x, -0.1f, 1e-4);
  EXPECT_NEAR(w.y, 0.2f, 1e-4);
  EXPECT_NEAR(w.z, -0.3f, 1e-4);

  car->OnCollisionStay(c);
  // Staying in contact sets 2 whatever the impact gave, be it 10, 5 or 0.
  EXPECT_FLOAT_EQ(Access::slip2(*other), 2);
}
INSTANTIATE_TEST_SUITE_P(Cases, CarHitTest,
                         ::testing::Values(CarHit{{0, 0, 12}, 10}, CarHit{{3, 4, 0}, 5},
                                           CarHit{{0, 0, 0}, 0}));

TEST_F(VehicleTest, RammingTheParkedCarMakesItSlideAndItsSlipDecays) {
  LoadTrack([](game::VehicleControl& v) {
    v.transform().SetPosition(content::track::kTrafficCarStart - eng::Vector3{0, 0, 15});
  });
  Touch(1);
  float most = 0;
  for (int i = 0; i < 4 * kStepsPerSecond; ++i) {
    Steps(1);
    most = std::max(most, Access::slip2(*other));
  }
  // More than the 2 of lasting contact, so the impact itself must have counted.
  EXPECT_GT(most, 2.0f);
  EXPECT_LE(most, 10.0f);
  // Backs away, as lasting contact would keep the slip at 2; even from 10 the decay takes just 100
  // steps.
  Touch(0, -1);
  Seconds(3);
  EXPECT_FLOAT_EQ(Access::slip2(*other), 0) << "decays by 0.1 a step once apart";
}

TEST_F(VehicleTest, TouchingWaterReloadsTheScene) {
  const eng::Vector3 w = content::track::kWaterCentre;
  int builds = 0;
  LoadTrack([&](game::VehicleControl& v) {
    ++builds;
    // The builder runs again on the reload and then leaves the car at its normal start, which the
    // last check looks for.
    if (builds > 1) return;
    v.transform().SetPosition({w.x - 15 - 3, 0.6f, w.z});
    // Turned to face +x, towards the pool.
    v.transform().SetEulerAngles({0, 90, 0});
  });
  Touch(0.3f);  // a slow roll into the pool's rim
  const int reloaded = StepsUntil([&] { return builds == 2; }, 10 * kStepsPerSecond);
  ASSERT_GE(reloaded, 0);
  // The old car pointers belong to the scene that is gone.
  FindCars();
  EXPECT_LT(eng::Vec3::Distance(car->transform().position(), content::track::kPlayerStart), 1.0f);
}

}  // namespace
