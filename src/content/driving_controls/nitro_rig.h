#pragma once
// The nitro on the player's car: a 5 s burst and a 15 s reload, a flame at
// each exhaust pipe, the car's nitro whoosh, and the driving panel's nitro
// button and bar.
#include "content/driving_controls/driving_controls.h"
#include "platform/core/game_object.h"

namespace content {

void AddNitro(eng::GameObject& playerCar, const DrivingControls& controls);

}  // namespace content
