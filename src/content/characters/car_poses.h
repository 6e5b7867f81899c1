#pragma once
// Getting into and out of a car on the driver's side, and driving. The
// character starts at the door handle facing the door; in the seat its
// origin is the seat's floor point and it faces the car's forward.
#include "content/characters/body_pose.h"

namespace content {

// Hands on the wheel; phase gives a slow sway of steering and breathing.
BodyPose DriveCarPose(float phase);
// step 1 open the door, 2 climb in, 3 pull the door shut, 4 sit down,
// 5 open the door and climb out, 6 close the door from outside; t from 0 to 1.
BodyPose CarStepPose(int step, float t);

}  // namespace content
