#pragma once
// The skeleton of a person: a small tree of bone transforms under the
// character's object, each carrying its simple shapes and, for the bigger
// limbs, a kinematic rigid body with a disabled collider (a ragdoll waiting
// to be let go, see Ragdoll).
#include <array>

#include "content/characters/character_build.h"
#include "content/layers.h"
#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace eng {
class GameObject;
}

namespace content {

enum class Bone {
  Hips, Spine, Chest, Neck, Head,
  UpperArmL, LowerArmL, HandL, UpperArmR, LowerArmR, HandR,
  UpperLegL, LowerLegL, FootL, UpperLegR, LowerLegR, FootR,
  Count
};
inline constexpr int kBoneCount = static_cast<int>(Bone::Count);
// The bones' layer: limbs of a ragdoll do not collide with each other (their
// joints overlap), only with the world.
inline constexpr int kLimbLayer = layers::kLimbs;

class CharacterRig : public eng::Component {
 public:
  BodyShape shape{};
  std::array<eng::Ref<eng::Transform>, kBoneCount> bones;
  eng::Ref<eng::Transform> rightHandProp;  // props held in the right hand attach here

  eng::Transform* bone(Bone b) const { return bones[static_cast<int>(b)].get(); }
  // Local position of the bone in its parent when standing straight.
  eng::Vector3 RestPosition(Bone b) const;
};

// Builds the skeleton, shapes and limb bodies under root and adds the rig.
CharacterRig* BuildCharacterRig(eng::GameObject& root, const CharacterBuild& build);

}  // namespace content
