// The wheel model on a plain test car: resting, driving straight, braking,
// steering, sliding, hanging in the air and landing.
#include <algorithm>

#include "physics_fixture.h"
#include "test_car.h"

using namespace eng;

class WheelTest : public PhysicsTest {
 protected:
  TestCar CarOnGround(const CarSetup& s, float pitch = 0, float roll = 0, float drop = 0) {
    Ground(500, pitch, roll);
    const Quaternion rot = Quat::Euler(pitch, 0, roll);
    return MakeCar(s, Vec3::zero, rot, RestHeight(s) + drop);
  }
  // Drives straight on the rear motors until the car runs at speed: the
  // wheels then turn with the ground (heavy wheels would eat a set velocity).
  void AccelerateTo(TestCar& car, float speed) {
    for (int i = 0; i < 3000 && car.forwardSpeed() < speed; ++i) {
      car.Drive(2500);
      Steps(1);
    }
    ASSERT_GE(car.forwardSpeed(), speed);
  }
};

TEST(WheelFrictionCurveTest, RisesToTheExtremumThenRunsFlatToTheAsymptote) {
  const WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  struct Case {
    float slip, value;
  };
  const Case cases[] = {{0, 0},      {0.2f, 0.75f}, {0.4f, 1.0f}, {-0.4f, 1.0f},
                        {0.6f, 0.75f}, {0.8f, 0.5f}, {5.0f, 0.5f}, {-5.0f, 0.5f}};
  for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.slip), k.value, 1e-5f) << k.slip;
  // Zero slope at the extremum and at the asymptote.
  const float h = 1e-3f;
  EXPECT_NEAR(c.Evaluate(0.4f - h), c.Evaluate(0.4f), 1e-5f);
  EXPECT_NEAR(c.Evaluate(0.4f + h), c.Evaluate(0.4f), 1e-5f);
  EXPECT_NEAR(c.Evaluate(0.8f - h), 0.5f, 1e-5f);
}

TEST_F(WheelTest, ParkedCarSettlesAndDoesNotCreep) {
  struct Case {
    CarSetup setup;
    float pitch, roll;  // ground tilt: pitch faces the car down the slope, roll across it
  };
  const Case cases[] = {
      {CarSetup{}, 0, 0},     {CarSetup{}, 5, 0},     {CarSetup{}, 0, 5},
      {GameCar(1), 0, 0},     {GameCar(1), 5, 0},     {GameCar(1), 0, 5},
      {GameCar(3), 5, 0},     {GameCar(3), 0, 5},     {GameCar(1, 0.1f), 5, 0},
      {GameCar(1, 0.36f), 0, 5}, {GameCar(1, 0.56f), 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setup.name) + " travel " + std::to_string(c.setup.travel) +
                 " pitch " + std::to_string(c.pitch) + " roll " + std::to_string(c.roll));
    TestCar car = CarOnGround(c.setup, c.pitch, c.roll, 0.05f);
    car.Drive(0, 1000);
    Seconds(2);
    EXPECT_LT(car.speed(), 0.05f);
    const Vector3 settled = car.body->transform().position();
    for (WheelCollider* w : car.wheels) {
      EXPECT_TRUE(w->isGrounded());
      EXPECT_GT(w->suspensionCompression(), 0.1f);
      EXPECT_LT(w->suspensionCompression(), 0.9f);
    }
    Seconds(3);
    EXPECT_LT(car.speed(), 0.05f);
    EXPECT_LT(glm::distance(car.body->transform().position(), settled), 0.02f);
    EXPECT_TRUE(car.body->IsSleeping());  // a parked car costs nothing
    FreshEngine();
  }
}

TEST_F(WheelTest, SleepingCarWakesWhenAWheelIsDriven) {
  TestCar car = CarOnGround(GameCar(1));
  car.Drive(0, 1000);
  Seconds(5);
  ASSERT_TRUE(car.body->IsSleeping());
  const float z = car.body->transform().position().z;
  car.Drive(800);
  Seconds(1);
  EXPECT_FALSE(car.body->IsSleeping());
  EXPECT_GT(car.body->transform().position().z, z + 0.5f);
}

TEST_F(WheelTest, RearMotorDrivesStraightAndRpmFollowsGroundSpeed) {
  for (const CarSetup& setup : {CarSetup{}, GameCar(1), GameCar(3, 0.56f)}) {
    SCOPED_TRACE(setup.name);
    TestCar car = CarOnGround(setup);
    Seconds(1);
    const float startYaw = car.yaw();
    const Vector3 start = car.body->transform().position();
    car.Drive(1200);
    int steps = 0;
    while (glm::distance(car.body->transform().position(), start) < 100 && steps++ < 3000) {
      Steps(1);
      ASSERT_LT(std::fabs(Mathf::DeltaAngle(startYaw, car.yaw())), 1.0f);
    }
    EXPECT_GT(car.forwardSpeed(), 10.0f);
    EXPECT_LT(std::fabs(car.body->transform().position().x - start.x), 1.0f);
    car.Drive(0);
    Seconds(0.5f);
    const float groundRpm = car.forwardSpeed() / (2 * Mathf::PI * setup.radius) * 60;
    for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->rpm(), groundRpm, 0.1f * groundRpm);
    FreshEngine();
  }
}

TEST_F(WheelTest, BrakesStopTheCarFrom25MetresPerSecondWithin60Metres) {
  struct Case {
    CarSetup setup;
    float brake;
  };
  // The game's car at its brake power; the engine's default tyres lose grip
  // once locked (asymptote 0.5), so that car brakes just below locking.
  for (const Case& c : {Case{GameCar(1), 8000}, Case{GameCar(3, 0.1f), 8000}, Case{GameCar(1, 0.56f), 2000}}) {
    SCOPED_TRACE(c.setup.name);
    TestCar car = CarOnGround(c.setup);
    Seconds(1);
    AccelerateTo(car, 25);
    const Vector3 start = car.body->transform().position();
    car.Drive(0, c.brake);
    Seconds(8);
    EXPECT_LT(car.speed(), 0.1f);
    EXPECT_LT(glm::distance(car.body->transform().position(), start), 60.0f);
    EXPECT_GT(car.body->transform().up().y, 0.95f);
    FreshEngine();
  }
}

TEST_F(WheelTest, SteeringTurnsTheWayOfItsSignAndCirclesSteadily) {
  for (float steer : {25.0f, -25.0f}) {
    TestCar car = CarOnGround(GameCar(1));
    Seconds(1);
    AccelerateTo(car, 10);
    // Steer in over half a second as a driver would, holding 10 m/s with the motor.
    auto drive = [&](float angle) {
      car.Drive(std::clamp((10.0f - car.forwardSpeed()) * 2000.0f, 0.0f, 4000.0f), 0, angle);
      Steps(1);
    };
    for (int i = 1; i <= 25; ++i) drive(steer * i / 25.0f);
    for (int i = 0; i < 200; ++i) drive(steer);
    float lo = 1e9f, hi = -1e9f, firstHalf = 0, secondHalf = 0;
    for (int i = 0; i < 100; ++i) {
      drive(steer);
      const float rate = car.body->angularVelocity().y * Mathf::Sign(steer);
      lo = std::min(lo, rate);
      hi = std::max(hi, rate);
      (i < 50 ? firstHalf : secondHalf) += rate / 50;
    }
    SCOPED_TRACE(steer);
    // A 2.7 m wheelbase at 25 degrees circles on about 5.8 m: 1.7 rad/s at
    // 10 m/s, a little less as the tyres slip. At this grip limit the inner
    // front tyre alternates between holding and sliding from step to step.
    EXPECT_GT(lo, 1.2f);
    EXPECT_LT(hi, 1.9f);  // no spin
    EXPECT_NEAR(firstHalf, secondHalf, 0.02f);
    EXPECT_NEAR(car.speed(), 10.0f, 1.0f);
    EXPECT_GT(car.body->transform().up().y, 0.95f);
    FreshEngine();
  }
}

TEST_F(WheelTest, HandBrakeSlideReportsRearSideSlipAndRecovers) {
  TestCar car = CarOnGround(CarSetup{});
  Seconds(1);
  AccelerateTo(car, 15);
  float rearSlip = 0;
  for (int i = 0; i < 50; ++i) {
    car.Drive(0, 0, 25);
    car.wheels[2]->brakeTorque = car.wheels[3]->brakeTorque = 5000;
    Steps(1);
    WheelHit hit;
    for (int k = 2; k < 4; ++k)
      if (car.wheels[k]->GetGroundHit(hit)) rearSlip = std::max(rearSlip, std::fabs(hit.sidewaysSlip));
  }
  EXPECT_GT(rearSlip, 0.4f);
  car.Drive(0);
  Seconds(3);
  EXPECT_LT(std::fabs(car.body->angularVelocity().y), 0.02f);
  EXPECT_GT(car.speed(), 5.0f);
  WheelHit hit;
  for (WheelCollider* w : car.wheels) {
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.15f);
  }
  EXPECT_GT(car.body->transform().up().y, 0.95f);
}

TEST_F(WheelTest, WheelOffTheGroundHangsAtFullTravel) {
  // Ground only under the left half: the right wheels hang over the edge.
  auto* go = GameObject::Create("Ledge");
  go->transform().SetPosition({-5, -0.5f, 0});
  go->AddComponent<BoxCollider>()->SetSize({10.6f, 1, 20});
  const CarSetup setup = GameCar(1);
  TestCar car = MakeCar(setup, Vec3::zero, Quat::identity, RestHeight(setup));
  Steps(1);  // the car has only begun to tip over the edge
  for (int i : {0, 2}) {
    WheelHit hit;
    EXPECT_FALSE(car.wheels[i]->isGrounded());
    EXPECT_FALSE(car.wheels[i]->GetGroundHit(hit));
    EXPECT_EQ(car.wheels[i]->suspensionCompression(), 0.0f);
    Vector3 pos;
    Quaternion rot;
    car.wheels[i]->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, car.wheels[i]->transform().position().y - setup.travel, 1e-4f);
  }
  for (int i : {1, 3}) {
    WheelHit hit;
    ASSERT_TRUE(car.wheels[i]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Ledge");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(car.wheels[i]->suspensionCompression(), 0.5f, 0.02f);
  }
}

TEST_F(WheelTest, FallingOneMetreLandsWithoutExplosionOrPenetration) {
  for (const CarSetup& setup : {CarSetup{}, GameCar(1), GameCar(1, 0.1f), GameCar(2, 0.36f),
                                GameCar(3, 0.56f)}) {
    SCOPED_TRACE(std::string(setup.name) + " travel " + std::to_string(setup.travel));
    TestCar car = CarOnGround(setup, 0, 0, 1.0f);
    float lowest = 1e9f;
    for (int i = 0; i < 200; ++i) {
      Steps(1);
      const Vector3 p = car.body->transform().position();
      ASSERT_TRUE(Finite(p) && Finite(car.body->velocity()));
      lowest = std::min(lowest, p.y);
    }
    EXPECT_GT(lowest - 0.4f, -0.05f);  // the body's box never sinks into the ground
    EXPECT_LT(car.speed(), 0.05f);
    EXPECT_GT(car.body->transform().up().y, 0.999f);
    EXPECT_NEAR(car.body->transform().position().y, RestHeight(setup), 0.03f);
    FreshEngine();
  }
}
