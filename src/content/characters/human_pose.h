#pragma once
// The pose of a clip of the human controller at normalised time t, with the
// blend parameters it reads.
#include "content/characters/body_pose.h"
#include "content/characters/human_animator_controller.h"

namespace content {

struct PoseInputs {
  float forward = 0, turn = 0, jump = 0, jumpLeg = 0;
};

BodyPose HumanPose(const HumanClip& clip, float t, const PoseInputs& in);

}  // namespace content
