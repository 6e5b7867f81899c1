#pragma once
// The animation controller shared by every person: the player, pedestrians,
// the menu characters, hosts and seated drivers. Its parameters and state
// names are the ones game code sets and reads; each state is one procedural
// clip, posed by CharacterPose.
#include <memory>
#include <string_view>

#include "platform/anim/animator_controller.h"

namespace content {

std::shared_ptr<const eng::AnimatorController> HumanAnimatorController();

// Which procedural clip a state shows.
enum class HumanMotion {
  Grounded, Crouching, Airborne, DriveCar, CarStep, Dance, Wave, Refuse, AngryFists,
  AngryArms, Phone, Drink, PickUp, KnockedDown, Talk, Shrug, Cheer,
};
struct HumanClip {
  HumanMotion motion = HumanMotion::Grounded;
  int variant = 0;  // car step 1..6, dance 1..3, talk 1..8
};
// The clip of a state of HumanAnimatorController (Grounded for unknown names).
HumanClip HumanClipOf(std::string_view stateName);

// Names of the car steps, indexed by "CarStatus" 1..6.
std::string_view CarStepStateName(int carStatus);

}  // namespace content
