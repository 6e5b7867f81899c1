#pragma once
// On-foot clips. phase is the normalised time within one loop. In the walk
// and run cycles the right heel strikes at phase 0 and the left at 0.5.
#include "content/characters/body_pose.h"

namespace content {

// Ground speed (m/s) and loop length (s) of the walk and the run: the
// animator's root motion moves the body by them, and the gaits place the
// feet by them, so that a planted foot stays where it was put down.
inline constexpr float kWalkSpeed = 1.45f, kWalkCycle = 1.1f;
inline constexpr float kRunSpeed = 3.65f, kRunCycle = 0.66f;

BodyPose IdlePose(float phase);
BodyPose WalkPose(float phase);
BodyPose RunPose(float phase);
// forward 0 stands, 0.5 walks, 1 runs; turn (radians of requested turn)
// leans the body into the turn.
BodyPose GroundedPose(float phase, float forward, float turn);
BodyPose CrouchPose(float phase, float forward, float turn);
// jump: vertical speed (+ rising); jumpLeg: + right leg leads, - left.
BodyPose AirbornePose(float jump, float jumpLeg);

}  // namespace content
