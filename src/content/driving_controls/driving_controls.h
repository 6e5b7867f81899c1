#pragma once
// The on-screen driving controls, laid out as phone driving games do:
// steering arrows under the left thumb, the throttle and brake pedals under
// the right one with the hand brake and boost above them, the view button in
// the top corner, and the get-in / get-out and body-element buttons between.
// Every control calls the command hub; on a desktop the keys work them too.
#include "content/driving_controls/dials.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {
class GameControl;
}

namespace content {

struct DrivingControls {
  eng::Ref<eng::GameObject> canvas;
  eng::Ref<eng::GameObject> vehicleControl;  // the driving panel, shown while driving
  eng::Ref<eng::GameObject> throttle, brake, steerLeft, steerRight, handBrake, boost, cameraSwitch;
  eng::Ref<eng::GameObject> getIn;         // shown by the enter/leave sequence
  eng::Ref<eng::GameObject> getOut;        // shown by the driving display
  eng::Ref<eng::GameObject> openElements;  // shown by the command hub
  eng::Ref<eng::GameObject> nitroButton;   // bound to the car's nitro by the driving rig
  eng::Ref<eng::GameObject> nitroPanel, nitroBar;  // the bar scales along x from its left end
  Dials dials;                             // turned and written by the driving display
};

struct DrivingControlsOptions {
  bool showKeys = true;  // a desktop: show each control's key on it
};

// Builds the controls on a canvas of their own and hands the hub its get-in
// button, element button and their labels.
DrivingControls BuildDrivingControls(game::GameControl& hub, const DrivingControlsOptions& options = {});

}  // namespace content
