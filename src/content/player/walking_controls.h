#pragma once
// The on-screen walking controls: a joystick under the left thumb, the camera
// touch-pad over the right half of the screen (behind every button) and a
// jump button under the right thumb. WASD or the arrows work the joystick and
// Space the jump button on a desktop. The driving display shows the panel
// while the walking camera leads.
#include "content/driving_controls/driving_controls.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace content {

struct WalkingControls {
  eng::Ref<eng::GameObject> canvas;
  eng::Ref<eng::GameObject> panel;  // everything below, shown while walking
  eng::Ref<eng::GameObject> joystick, cameraPad, jump;
};

WalkingControls BuildWalkingControls(game::GameControl& hub, const DrivingControlsOptions& options = {});

}  // namespace content
