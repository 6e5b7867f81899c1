// What the car builds when it is created, and how the status drives the
// engine sound, the lights and the commands.
#include <string>

#include "platform/core/input/scripted_input.h"

#include "vehicle/vehicle_fixture.h"

namespace {

using game::VehicleStatus;

// The collider nodes are looked up by the wheel's name plus "WheelCollider" and must hang directly
// under the car, not under the wheel node.
TEST_F(VehicleTest, BuildsOneNamedWheelColliderPerWheelNodeWithTheCarsSettings) {
  LoadTrack();
  const char* names[] = {"wheel_FR", "wheel_FL", "wheel_BR", "wheel_BL"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    const game::WheelComponent& w = Access::wheel(*car, i);
    EXPECT_EQ(w.wheel->gameObject().name, names[i]);
    eng::GameObject* node = eng::GameObject::Find(std::string(names[i]) + "WheelCollider");
    // An assertion, since the next lines dereference the node.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->transform().parent(), &car->transform());
    EXPECT_EQ(w.collider.get(), node->GetComponent<eng::WheelCollider>());
    // The order of the names matters here: indices 0 and 1 are the steering wheels with 25, and
    // indices 2 and 3 get 0, while all four are driven.
    EXPECT_EQ(w.maxSteer, i < 2 ? 25.0f : 0.0f);
    EXPECT_TRUE(w.drive);
    EXPECT_FLOAT_EQ(w.pos_y, w.startPos.y);

    const eng::WheelCollider& c = *w.collider;
    EXPECT_FLOAT_EQ(c.radius, 0.4f);
    EXPECT_FLOAT_EQ(c.mass, 1000.0f);
    EXPECT_FLOAT_EQ(c.suspensionDistance, 0.2f);
    EXPECT_FLOAT_EQ(c.suspensionSpring.spring, 25000.0f);
    EXPECT_FLOAT_EQ(c.suspensionSpring.damper, 1500.0f);
    EXPECT_FLOAT_EQ(c.forwardFriction.asymptoteValue, 5000.0f);
    EXPECT_FLOAT_EQ(c.forwardFriction.extremumSlip, 2.0f);
    EXPECT_FLOAT_EQ(c.forwardFriction.asymptoteSlip, 20.0f);
    EXPECT_FLOAT_EQ(c.sidewaysFriction.asymptoteValue, 7500.0f);
    EXPECT_FLOAT_EQ(c.sidewaysFriction.asymptoteSlip, 2.0f);
  }
  EXPECT_EQ(driver->horn.get(), car->carSounds.horn.get());
}

// The status is set in the tweak, so the car's set-up already sees EmptyOff, and the lights must
// be off before the first frame has run.
TEST_F(VehicleTest, EmptyOffCarHasLightsOffAndEngineMutedUntilItIsDriven) {
  LoadTrack([](game::VehicleControl& v) {
    v.GetComponent<game::AIVehicle>()->vehicleStatus = VehicleStatus::EmptyOff;
  });
  for (auto& l : car->carLights.brakeLights) EXPECT_FALSE(l->enabled());
  for (auto& l : car->carLights.reverseLights) EXPECT_FALSE(l->enabled());
  Steps(10);
  EXPECT_TRUE(car->carSounds.IdleEngine->mute);
  EXPECT_TRUE(Access::carOff(*car));
  for (auto& l : car->carLights.brakeLights) EXPECT_FALSE(l->enabled()) << "lights stay off";

  driver->vehicleStatus = VehicleStatus::Player;
  Steps(1);
  EXPECT_FALSE(car->carSounds.IdleEngine->mute);
  EXPECT_FALSE(Access::carOff(*car));
  // Unmuted once: muting it by hand later sticks while the car is driven.
  car->carSounds.IdleEngine->mute = true;
  // If the car cleared the mute in each driven frame, instead of once on leaving the off state,
  // these three frames would undo the mute set by hand.
  Steps(3);
  EXPECT_TRUE(car->carSounds.IdleEngine->mute);
}

TEST_F(VehicleTest, StatusDecidesWhoseCommandsDrive) {
  LoadTrack();
  // Touch input and AI commands are both present throughout, with different values, so the result
  // shows which source the status picked.
  Touch(0.8f, 0, 1.0f, false, true);
  driver->AIAccel = -0.5f;
  driver->AISteer = -0.3f;
  driver->AIBrake = true;

  // The order of the rows counts. EmptyOn clears the boost that Player set, and so the AI row,
  // which leaves it alone, expects false. Placed right after Player, that row would find it true.
  struct Case { VehicleStatus status; float accel, steer; bool brake, shift; } cases[] = {
      {VehicleStatus::Player, 0.8f, 0.07f, false, true},
      {VehicleStatus::EmptyOn, 0, 0, false, false},
      {VehicleStatus::AI, -0.5f, -0.3f, true, false},  // AI leaves the boost command as it was
  };
  for (const Case& c : cases) {
    driver->vehicleStatus = c.status;
    // The expected steer of 0.07 belongs to exactly one step: the touch steer is 1.0, but the
    // car's own value has moved just that far.
    Steps(1);
    SCOPED_TRACE(static_cast<int>(c.status));
    EXPECT_FLOAT_EQ(Access::accel(*car), c.accel);
    EXPECT_FLOAT_EQ(Access::steer(*car), c.steer);
    EXPECT_EQ(car->brake, c.brake);
    EXPECT_EQ(car->shift, c.shift);
    EXPECT_EQ(driver->AIActive, c.status == VehicleStatus::AI);
  }
}

TEST_F(VehicleTest, PlayerMirrorsGoOntoTheControlRecordEveryFrame) {
  LoadTrack();
  Touch(1);
  Seconds(2);
  EXPECT_FLOAT_EQ(driver->vehicleSpeed, car->speed);
  EXPECT_EQ(driver->currentGear, car->currentGear);
  EXPECT_FLOAT_EQ(driver->motorRPM, car->motorRPM);
  EXPECT_FLOAT_EQ(driver->powerShift, car->powerShift);
  EXPECT_TRUE(driver->automaticGear);
  EXPECT_FALSE(driver->neutralGear);
}

// The presses at 0.1 and 1.3 are 1.2 s apart, more than the one second needed between ups. The
// checks fall at 1.2, 1.5 and 2.7 s, after each press has been released.
TEST_F(VehicleTest, ManualGearboxTakesPageUpAndPageDown) {
  LoadTrack([](game::VehicleControl& v) { v.carSetting.automaticGear = false; });
  eng::ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse("0.1 key pageup down\n0.15 key pageup up\n"
                           "1.3 key pageup down\n1.35 key pageup up\n"
                           "2.5 key pagedown down\n2.55 key pagedown up\n", error)) << error;
  engine->System<eng::InputSystem>().AddSource(&script);
  Seconds(1.2f);
  EXPECT_EQ(car->currentGear, 1);
  Seconds(0.3f);
  EXPECT_EQ(car->currentGear, 2);
  Seconds(1.2f);
  EXPECT_EQ(car->currentGear, 1);
  // The script is a local registered by address, so it has to be taken out before the test
  // returns.
  engine->System<eng::InputSystem>().RemoveSource(&script);
}

}  // namespace
