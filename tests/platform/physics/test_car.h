#pragma once
// A plain four-wheel test car of 1,500 kg: one box body and four wheel
// colliders in the order front right, front left, back right, back left.
#include <array>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

struct CarSetup {
  const char* name = "engine defaults";
  float spring = 35000, damper = 4500, travel = 0.3f, radius = 0.5f, wheelMass = 20;
  eng::WheelFrictionCurve forward{};
  eng::WheelFrictionCurve sideways{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  eng::Vector3 centerOfMass{0, 0, 0};
};

// The game's own car: its suspension, tyres and low centre of mass, with a
// tyre extremum value of 1 to 3 and a suspension travel from the tuning menu.
inline CarSetup GameCar(float extremumValue = 1.0f, float travel = 0.2f) {
  CarSetup s;
  s.name = "game car";
  s.spring = 25000;
  s.damper = 1500;
  s.travel = travel;
  s.radius = 0.4f;
  s.wheelMass = 1000;
  s.forward = {2.0f, extremumValue, 20.0f, 5000.0f, 2.0f};
  s.sideways = {0.3f, extremumValue, 2.0f, 7500.0f, 2.0f};
  s.centerOfMass = {0, -0.8f, 0};
  return s;
}

struct TestCar {
  eng::Rigidbody* body = nullptr;
  std::array<eng::WheelCollider*, 4> wheels{};

  float speed() const { return glm::length(body->velocity()); }
  float forwardSpeed() const { return glm::dot(body->velocity(), body->transform().forward()); }
  // Heading in degrees, + turned right from +z.
  float yaw() const {
    const eng::Vector3 f = body->transform().forward();
    return std::atan2(f.x, f.z) * eng::Mathf::Rad2Deg;
  }
  void Drive(float rearMotor, float brake = 0, float steer = 0) {
    for (int i = 0; i < 4; ++i) {
      wheels[i]->motorTorque = i >= 2 ? rearMotor : 0;
      wheels[i]->brakeTorque = brake;
      wheels[i]->steerAngle = i < 2 ? steer : 0;
    }
  }
};

// Wheels hang from 0.2 below the body's origin; the body sits at height
// `height` above the ground point `base` on a ground with up vector `up`.
inline TestCar MakeCar(const CarSetup& s, const eng::Vector3& base, const eng::Quaternion& rot,
                       float height) {
  auto* root = eng::GameObject::Create("Car");
  root->transform().SetPositionAndRotation(base + rot * eng::Vector3(0, height, 0), rot);
  root->AddComponent<eng::BoxCollider>()->SetSize({1.8f, 0.8f, 4.2f});
  TestCar car;
  car.body = root->AddComponent<eng::Rigidbody>();
  car.body->SetMass(1500);
  car.body->SetCenterOfMass(s.centerOfMass);
  const char* names[] = {"FR", "FL", "BR", "BL"};
  for (int i = 0; i < 4; ++i) {
    auto* go = eng::GameObject::Create(names[i], &root->transform());
    go->transform().SetLocalPosition({i % 2 == 0 ? 0.8f : -0.8f, -0.2f, i < 2 ? 1.35f : -1.35f});
    auto* w = go->AddComponent<eng::WheelCollider>();
    w->suspensionSpring.spring = s.spring;
    w->suspensionSpring.damper = s.damper;
    w->suspensionDistance = s.travel;
    w->radius = s.radius;
    w->mass = s.wheelMass;
    w->forwardFriction = s.forward;
    w->sidewaysFriction = s.sideways;
    car.wheels[i] = w;
  }
  return car;
}

// Resting height of the body's origin with the wheels at half travel.
inline float RestHeight(const CarSetup& s) { return 0.2f + s.travel * 0.5f + s.radius; }
