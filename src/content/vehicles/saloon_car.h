#pragma once
// The saloon car template: body, cabin, glass, bumpers, four wheels with
// rims, brake and reverse lights, its sounds, the tyre dust, the ground
// kinds, a rigid body of 1,500 kg and the car's VehicleControl and AIVehicle.
#include "platform/core/prefab.h"
#include "platform/render/material.h"
#include "vehicle/AIVehicle.h"

namespace content {

struct SaloonLook {
  eng::Color paint{0.75f, 0.1f, 0.08f, 1.0f};
  game::VehicleStatus status = game::VehicleStatus::Player;
};

// The player's car: engine level 0 settings (carPower 60, LimitForwardSpeed 100).
eng::Prefab SaloonCar(const SaloonLook& look = {});

// The per-wheel tyre effect: a dust particle system, emission off until the
// driving model turns it on.
const eng::Prefab& TyreDust();

}  // namespace content
