#pragma once
// A fresh headless engine with the test track loaded as scene 2, the player's
// car found by name, and helpers to read the car's private state and to
// step the physics a fixed number of steps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/test_track/test_track.h"
#include "platform/core/core_fixture.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "vehicle/AIVehicle.h"
#include "vehicle/GameControl.h"
#include "vehicle/VehicleControl.h"

namespace game {
// Read access to the car's working state.
struct VehicleControlTestAccess {
  static float accel(const VehicleControl& c) { return c.accel; }
  static float steer(const VehicleControl& c) { return c.steer; }
  static float slip(const VehicleControl& c) { return c.slip; }
  static float& slip2(VehicleControl& c) { return c.slip2; }
  static bool shifmotor(const VehicleControl& c) { return c.shifmotor; }
  static bool carOff(const VehicleControl& c) { return c.carOff; }
  static float wantedRPM(const VehicleControl& c) { return c.wantedRPM; }
  static const WheelComponent& wheel(const VehicleControl& c, int i) { return c.wheels[i]; }
  static eng::GameObject* particle(const VehicleControl& c, int i) { return c.Particle[i].get(); }
};
}  // namespace game

using Access = game::VehicleControlTestAccess;

class VehicleTest : public CoreTest {
 protected:
  static constexpr int kStepsPerSecond = 50;
  static constexpr float kSpeedUnit = 2.7f;

  // Loads the track; `tweak` runs on the player's car before its set-up.
  void LoadTrack(std::function<void(game::VehicleControl&)> tweak = {},
                 content::TestTrackOptions options = {}) {
    eng::SceneManager::Register(2, "test_track", [options, tweak] {
      content::BuildTestTrack(options);
      if (tweak) tweak(*eng::GameObject::Find("PlayerCar")->GetComponent<game::VehicleControl>());
    });
    engine->LoadSceneNow(2);
    FindCars();
  }
  void FindCars() {
    car = eng::GameObject::Find("PlayerCar")->GetComponent<game::VehicleControl>();
    driver = car->GetComponent<game::AIVehicle>();
    body = car->GetComponent<eng::Rigidbody>();
    other = eng::GameObject::Find("TrafficCar")->GetComponent<game::VehicleControl>();
  }

  // Runs whole frames of exactly one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(eng::Time::fixedDeltaTime);
  }
  void Seconds(float s) { Steps(static_cast<int>(s * kStepsPerSecond + 0.5f)); }
  // Steps until pred holds or max steps pass; returns the steps taken, or -1.
  int StepsUntil(const std::function<bool()>& pred, int max) {
    for (int i = 0; i < max; ++i) {
      if (pred()) return i;
      Steps(1);
    }
    return pred() ? max : -1;
  }

  void Touch(float fwd, float back = 0, float steer = 0, bool handBrake = false, bool boost = false) {
    game::GameControl::accelFwd = fwd;
    game::GameControl::accelBack = back;
    game::GameControl::steerAmount = steer;
    game::GameControl::brake = handBrake;
    game::GameControl::shift = boost;
  }

  eng::Vector3 Forward() const { return car->transform().forward(); }
  // Signed speed along the car's forward axis, in speed units.
  float ForwardSpeed() const { return eng::Vec3::Dot(body->velocity(), Forward()) * kSpeedUnit; }
  eng::WheelCollider& Wheel(int i) const { return *Access::wheel(*car, i).collider; }

  game::VehicleControl* car = nullptr;
  game::AIVehicle* driver = nullptr;
  eng::Rigidbody* body = nullptr;
  game::VehicleControl* other = nullptr;
};
