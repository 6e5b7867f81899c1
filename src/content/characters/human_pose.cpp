/*
 * Picks the pose function for a clip and gives it time in the form it needs: wrapped for loops,
 * capped for clips that play once, and as it comes for car steps.
 */
#include "content/characters/human_pose.h"

#include <cmath>

#include "content/characters/action_poses.h"
#include "content/characters/car_poses.h"
#include "content/characters/locomotion_poses.h"

namespace content {

BodyPose HumanPose(const HumanClip& clip, float t, const PoseInputs& in) {
  // Keeps the fraction only, so 2.3 becomes 0.3 and a loop carries on without a jump in time.
  const float phase = t - std::floor(t);
  switch (clip.motion) {
    case HumanMotion::Grounded: return GroundedPose(phase, in.forward, in.turn);
    case HumanMotion::Crouching: return CrouchPose(phase, in.forward, in.turn);
    case HumanMotion::Airborne: return AirbornePose(in.jump, in.jumpLeg);
    case HumanMotion::DriveCar: return DriveCarPose(phase);
    case HumanMotion::CarStep: return CarStepPose(clip.variant, t);
    // One-shot clips stop at 1, so a time of 1.4 during the blend out holds the last pose instead
    // of starting over.
    case HumanMotion::Dance: return DancePose(clip.variant, std::fmin(t, 1.0f));
    case HumanMotion::Wave: return WavePose(std::fmin(t, 1.0f));
    case HumanMotion::Refuse: return RefusePose(std::fmin(t, 1.0f));
    case HumanMotion::AngryFists: return AngryFistsPose(std::fmin(t, 1.0f));
    case HumanMotion::AngryArms: return AngryArmsPose(std::fmin(t, 1.0f));
    case HumanMotion::Phone: return PhonePose(phase);
    case HumanMotion::Drink: return DrinkPose(std::fmin(t, 1.0f));
    case HumanMotion::PickUp: return PickUpPose(std::fmin(t, 1.0f));
    case HumanMotion::KnockedDown: return KnockedDownPose(std::fmin(t, 1.0f));
    case HumanMotion::Talk: return TalkPose(clip.variant, phase);
    case HumanMotion::Shrug: return ShrugPose(phase);
    case HumanMotion::Cheer: return CheerPose(phase);
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return IdlePose(phase);
}

}  // namespace content
