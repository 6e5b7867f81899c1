#pragma once
// The saloon car template: the body from its model (paint, glass, trim and
// interior, lamps), four wheels, brake and reverse lights, its sounds, the
// tyre dust, the ground kinds, a rigid body of 1,500 kg and the car's
// VehicleControl and AIVehicle.
#include "content/vehicles/car_tuning_parts.h"
#include "platform/core/prefab.h"
#include "platform/render/material.h"
#include "vehicle/AIVehicle.h"

namespace content {

struct SaloonLook {
  eng::Color paint{0.75f, 0.1f, 0.08f, 1.0f};
  game::VehicleStatus status = game::VehicleStatus::Player;
  // The paint and glass to use (the world hands the player's car the ones
  // the display car shares); empty: the car makes its own from `paint`.
  CarMaterials materials;
};

// The player's car: engine level 0 settings (carPower 60, LimitForwardSpeed 100),
// its six wheel sets on each wheel node (game_wheel_0K_FL/FR/BL/BR, set 1
// shown) and its three spoilers on the boot lid (game_car_spoiler1 … 3, hidden).
eng::Prefab SaloonCar(const SaloonLook& look = {});

// The saloon's body without its driving parts, from its model (see
// AddCarShell: the hinges and the steering node it binds to are made where
// the car has none), in car-local measures (origin at wheel-centre height
// in the middle).
void AddSaloonBody(eng::GameObject& root, const CarMaterials& materials);

// The wheel centres, car-local, in the car's wheel order.
struct SaloonWheel {
  const char* corner;
  eng::Vector3 at;
};
inline constexpr SaloonWheel kSaloonWheels[4] = {
    {"FR", {0.8f, 0, 1.35f}}, {"FL", {-0.8f, 0, 1.35f}}, {"BR", {0.8f, 0, -1.3f}}, {"BL", {-0.8f, 0, -1.3f}}};
// Where the spoilers sit on the boot lid's hinge (the car's rear end, y 0.56).
inline constexpr eng::Vector3 kSaloonSpoilerOnLid{0.0f, 0.04f, 0.12f};
inline constexpr eng::Vector3 kSaloonBootHinge{0.0f, 0.56f, -2.2f};

// The per-wheel tyre effect: a dust particle system, emission off until the
// driving model turns it on.
const eng::Prefab& TyreDust();

}  // namespace content
