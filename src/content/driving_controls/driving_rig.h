#pragma once
// Everything that drives the player's car from the screen: the driving
// camera on the main camera (with the car's fixed views and windscreen), the
// population manager that other components reach it through, the hub wired
// to the car's body elements, and the on-screen controls.
#include "content/driving_controls/driving_controls.h"

namespace content {

DrivingControls AddDrivingRig(game::GameControl& hub, eng::GameObject& playerCar, eng::GameObject& camera,
                              const DrivingControlsOptions& options = {});

}  // namespace content
