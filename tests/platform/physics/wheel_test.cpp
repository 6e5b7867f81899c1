// The wheel model on a plain test car: resting, driving straight, braking,
// steering, sliding, hanging in the air and landing.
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
    FreshEngine();
  }
}
