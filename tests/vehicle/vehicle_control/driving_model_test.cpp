// The per-step driving model on the real physics: gearbox decisions, reverse,
// brakes and lights, hand brake, boost reserve, engine speed, airborne push,
// tyre effects.
#include <cmath>

#include "platform/audio/clip_library.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"
#include "vehicle/vehicle_fixture.h"

namespace {

// At or above the limit the driven wheels get no drive and brake torque 2000.
void DrivenWheelsCutAtLimit(const game::VehicleControl& car, float limit) {
  // Below the limit there is nothing to check, so this can be called after every step.
  if (car.speed < limit) return;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Access::wheel(car, i).collider->motorTorque, 0.0f) << "wheel " << i << " at " << car.speed;
    EXPECT_EQ(Access::wheel(car, i).collider->brakeTorque, 2000.0f) << "wheel " << i;
  }
}

TEST_F(VehicleTest, LaunchFromRestShiftsUpByTheRulesAndHoldsTheLimit) {
  LoadTrack([](game::VehicleControl& v) { v.carSetting.carPower = 120; });
  const float limit = car->carSetting.LimitForwardSpeed;
  Touch(1);
  Steps(1);
  EXPECT_EQ(car->currentGear, 1) << "first step from rest takes gear 1";

  // Taken as the last shift, so the first up-shift must also wait a full second.
  float lastShift = static_cast<float>(eng::Time::timeSinceLevelLoad);
  float reached60 = -1;
  float top = 0;
  for (int i = 0; i < 12 * kStepsPerSecond; ++i) {
    // Gear, engine speed and road speed are read before the step, since that is the state in which
    // the step decides to shift.
    const int gear = car->currentGear;
    const float rpm = car->motorRPM;
    // Worked out from the body, because car->speed still holds the value from the step before.
    const float speed = eng::Vec3::Magnitude(body->velocity()) * kSpeedUnit;
    Steps(1);
    const float now = static_cast<float>(eng::Time::timeSinceLevelLoad);
    if (car->currentGear > gear) {
      // The small allowance covers rounding in the float times.
      EXPECT_GE(now - lastShift, 1.0f - 1e-3f) << "up-shift to " << car->currentGear;
      EXPECT_GT(rpm, 2500.0f) << "up-shift to " << car->currentGear;
      EXPECT_GT(speed, 10.0f) << "up-shift to " << car->currentGear;
      lastShift = now;
    }
    // Records the first time only; -1 means never reached.
    if (reached60 < 0 && car->speed >= 60) reached60 = now;
    top = std::max(top, car->speed);
    DrivenWheelsCutAtLimit(*car, limit);
  }
  EXPECT_GT(reached60, 0.0f);
  EXPECT_LE(reached60, 10.0f);
  EXPECT_LE(top, limit + 3);
  // After 12 s the car must be holding the limit, not merely staying below it.
  EXPECT_GE(car->speed, limit - 3);
}

TEST_F(VehicleTest, PullingBackShiftsToReverseAndDrivesBackwards) {
  // Starts well up the track to leave room for driving backwards.
  LoadTrack([](game::VehicleControl& v) { v.transform().SetPosition({0, 0.6f, 200}); });
  // One step of throttle puts the car in gear 1, so reverse has to be reached by a shift.
  Touch(1);
  Steps(1);
  ASSERT_EQ(car->currentGear, 1);
  Touch(0, -1);
  ASSERT_GE(StepsUntil([&] { return car->currentGear == 0; }, 2 * kStepsPerSecond), 0);
  Steps(1);
  EXPECT_TRUE(car->Backward);
  // The back command is -1, yet the model works with +1, because the reverse ratio supplies the
  // direction.
  EXPECT_FLOAT_EQ(Access::accel(*car), 1.0f) << "the command is inverted in reverse";

  bool reverseLit = false;
  float top = 0;
  for (int i = 0; i < 15 * kStepsPerSecond; ++i) {
    Steps(1);
    // The one step of throttle leaves the car rolling forwards at about
    // 1 m/s until the reverse ratio has stopped it; it never gains on that.
    EXPECT_LE(ForwardSpeed(), 1.5f) << "never forwards";
    for (auto& l : car->carLights.reverseLights) {
      // Full brightness is expected only above 2.5 and forbidden below 2; between the two, nothing
      // is asked, which leaves the switch some room.
      if (car->speed > 2.5f && l->intensity == 8.0f) reverseLit = true;
      if (car->speed < 2.0f) EXPECT_LT(l->intensity, 8.0f);
    }
    top = std::max(top, car->speed);
    DrivenWheelsCutAtLimit(*car, car->carSetting.LimitBackwardSpeed);
  }
  EXPECT_TRUE(reverseLit);
  EXPECT_GT(top, 30.0f);
  EXPECT_LE(top, car->carSetting.LimitBackwardSpeed + 3);
}

TEST_F(VehicleTest, StandingStillBrakesEveryWheelLightsTheBrakesAndLetsTheEngineSettle) {
  LoadTrack();
  Steps(5);
  // Set by hand, to give the idling engine something to fall from.
  car->motorRPM = 3000;
  float prev = car->motorRPM;
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    EXPECT_LT(car->motorRPM, prev);
    prev = car->motorRPM;
  }
  // A factor of 0.95 a step leaves about 386 of 3000 after 40 steps; the extra 50 allows for a
  // small remainder.
  EXPECT_LT(car->motorRPM, 3000 * std::pow(0.95f, 40.0f) + 50);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Wheel(i).brakeTorque, 1000.0f) << "wheel " << i;
  for (auto& l : car->carLights.brakeLights) {
    EXPECT_TRUE(l->enabled());
    EXPECT_FLOAT_EQ(l->intensity, 8.0f);
  }
  for (auto& l : car->carLights.reverseLights) EXPECT_FALSE(l->enabled());
}

TEST_F(VehicleTest, HandBrakeLocksOnlyTheRearWheelsAndSlowsTheSteering) {
  LoadTrack();
  Touch(1);
  Seconds(3);
  ASSERT_GT(car->speed, 40);
  Touch(1, 0, 1, true);
  // Read before the step, as the new angle is blended from it.
  const float before = Wheel(0).steerAngle;
  Steps(1);
  // Wheels 2 and 3 are the rear pair.
  EXPECT_EQ(Wheel(2).brakeTorque, car->carSetting.brakePower);
  EXPECT_EQ(Wheel(3).brakeTorque, car->carSetting.brakePower);
  EXPECT_EQ(Wheel(0).brakeTorque, 0.0f);
  EXPECT_EQ(Wheel(1).brakeTorque, 0.0f);
  // Moves 2 % of the way to the target each step: from 0 towards 25 degrees, the first step gives
  // 0.5.
  EXPECT_FLOAT_EQ(Wheel(0).steerAngle, eng::Mathf::Lerp(before, Access::steer(*car) * 25.0f, 0.02f));
  // The throttle is still fully pressed here.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Wheel(i).motorTorque, 0.0f) << "no drive on the hand brake";
}

TEST_F(VehicleTest, BoostReserveDrainsInTwoAndAHalfSecondsAndRefillsInFive) {
  LoadTrack([](game::VehicleControl& v) { v.carSetting.carPower = 120; });
  Touch(1);
  ASSERT_GE(StepsUntil([&] { return car->speed > 60 && car->currentGear >= 2; }, 10 * kStepsPerSecond), 0);
  ASSERT_FLOAT_EQ(car->powerShift, 100);

  // Steering is applied ahead of the boost so that it has built up by the time the boost is asked
  // for.
  Touch(1, 0, 0.5f);
  Steps(10);
  Touch(1, 0, 0.5f, false, true);  // steering too hard: refused
  Steps(5);
  EXPECT_FLOAT_EQ(car->powerShift, 100);
  EXPECT_EQ(car->curTorque, car->carSetting.carPower);

  Touch(1, 0, 0, false, true);
  // The steering value eases back over several steps, and boost is accepted only once it is small
  // again.
  ASSERT_GE(StepsUntil([&] { return std::fabs(Access::steer(*car)) < 0.2f; }, 20), 0);
  Steps(1);
  EXPECT_EQ(car->curTorque, car->carSetting.shiftPower);
  // Four sub-steps a step: the one that finds the reserve empty opens the
  // latch, the next ones already refill it.
  const int drain = StepsUntil([&] { return !Access::shifmotor(*car); }, 4 * kStepsPerSecond);
  // 100 units in 2.5 s, or 40 a second.
  EXPECT_NEAR(drain, 2.5f * kStepsPerSecond, 2);
  EXPECT_LT(car->powerShift, 0.5f);
  EXPECT_EQ(car->curTorque, car->carSetting.carPower);
  const int relatch = StepsUntil([&] { return Access::shifmotor(*car); }, 2 * kStepsPerSecond);
  // At the refill rate of 100 in 5 s, the latch closes again with about 20 units back, although
  // the boost stayed pressed throughout.
  EXPECT_NEAR(relatch, 1.0f * kStepsPerSecond, 2);

  Touch(1);
  const int refill = StepsUntil([&] { return car->powerShift == 100; }, 6 * kStepsPerSecond);
  // The reserve was already filling while the test waited for the latch, so both waits together
  // make up the 5 s.
  EXPECT_NEAR(refill + relatch, 5.0f * kStepsPerSecond, 3);
}

struct RpmCase {
  // Engine speed set before the step, and the one expected after it.
  float before, after;
};
class RevLimiterTest : public VehicleTest, public ::testing::WithParamInterface<RpmCase> {};

// The usual 0.95 decay comes first and the limiter looks at its result. So 6000 becomes 5700, is
// over 5500 and drops to 5200, while 5700 becomes 5415 and is left alone.
TEST_P(RevLimiterTest, EngineSpeedAbove5500DropsTo5200InTheSameStep) {
  LoadTrack();
  // Lets the car settle on its wheels first.
  Steps(20);
  car->motorRPM = GetParam().before;
  Steps(1);
  EXPECT_NEAR(car->motorRPM, GetParam().after, 5);
}
INSTANTIATE_TEST_SUITE_P(Cases, RevLimiterTest,
                         ::testing::Values(RpmCase{6000, 5200}, RpmCase{5700, 0.95f * 5700}));

TEST_F(VehicleTest, EveryAirborneWheelPushesTheCarDownAndHangsAtFullTravel) {
  LoadTrack([](game::VehicleControl& v) { v.transform().SetPosition({0, 30, 0}); });
  Steps(3);
  const float vy = body->velocity().y;
  Steps(1);
  const float dv = body->velocity().y - vy;
  // Gravity plus 5000 of downward force for each of the four wheels, over one step.
  const float expected = (eng::Physics::gravity.y - 4 * 5000.0f / body->mass()) * eng::Time::fixedDeltaTime;
  EXPECT_NEAR(dv, expected, 0.02f);
  for (int i = 0; i < 4; ++i) {
    const game::WheelComponent& w = Access::wheel(*car, i);
    // Without ground the wheel hangs the full suspension distance below its start position.
    EXPECT_FLOAT_EQ(w.wheel->localPosition().y, w.startPos.y - car->carWheels.setting.Distance);
  }
}

TEST_F(VehicleTest, EachWheelGetsOneTyreEffectWithItsPositionalSound) {
  LoadTrack();
  // A second at rest and another of driving give an effect created anew each step the chance to
  // show up as a fifth child.
  Seconds(1);
  Touch(1);
  Seconds(1);
  int made = 0;
  for (eng::Transform* child : car->transform().children())
    if (child->gameObject().name == "WheelParticle") ++made;
  EXPECT_EQ(made, 4);
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* fx = Access::particle(*car, i);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->name, "WheelParticle");
    auto* s = fx->GetComponent<eng::AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->maxDistance, 50);
    EXPECT_FLOAT_EQ(s->spatialBlend, 1);
    EXPECT_FLOAT_EQ(s->dopplerLevel, 5);
    EXPECT_EQ(s->rolloffMode, eng::AudioRolloffMode::Custom);
    EXPECT_EQ(s->clip, eng::ClipLibrary::Get("roll_street")) << "rolling on the street";
    EXPECT_FALSE(fx->GetComponent<eng::ParticleSystem>()->emissionEnabled) << "no dust on the street";
  }
}

TEST_F(VehicleTest, LooseGroundRaisesDustWithItsColourAndSound) {
  const eng::Vector3 g = content::track::kGrassCentre;
  // Starts 30 m short of the centre of the grass, facing it.
  LoadTrack([&](game::VehicleControl& v) { v.transform().SetPosition({g.x, 0.6f, g.z - 30}); });
  Touch(0.6f);
  ASSERT_GE(StepsUntil([&] { return car->speed > 10; }, 5 * kStepsPerSecond), 0);
  Steps(2);
  // Points into the car's own list, so the effect is compared with the settings that the car
  // really uses.
  const game::HitGround* grass = nullptr;
  for (auto& h : car->carSetting.hitGround)
    if (h.tag == "Grass") grass = &h;
  ASSERT_NE(grass, nullptr);
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* fx = Access::particle(*car, i);
    ASSERT_NE(fx, nullptr);
    auto* ps = fx->GetComponent<eng::ParticleSystem>();
    EXPECT_TRUE(ps->emissionEnabled) << "wheel " << i;
    EXPECT_EQ(ps->startColor, grass->brakeColor);
    auto* s = fx->GetComponent<eng::AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume, 0.2f);
    EXPECT_EQ(s->clip, grass->groundSound);
  }
}

}  // namespace
