#pragma once
// The limb bodies of a rig as a ragdoll. Letting go (here, or by game code
// turning the limb bodies dynamic and their colliders on) leaves each limb
// to the physics; while they are dynamic, springs at the joints hold every
// limb to its parent limb so the body falls as one.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"

namespace eng {
class Rigidbody;
class Transform;
}

namespace content {

class Ragdoll : public eng::Component {
 public:
  float jointStiffness = 300;  // N per metre of joint gap, per kg of the lighter limb
  float jointDamping = 10;      // N per m/s, per kg

  // Every rigid body under root: kinematic = !active; every collider under it: enabled = active.
  static void SetLimbsFree(eng::Transform& root, bool active);

  void Start() override;
  void FixedUpdate() override;

 private:
  struct Joint {
    eng::Ref<eng::Rigidbody> parent, child;
    eng::Vector3 parentAnchor;  // the child's origin in the parent's frame
  };
  std::vector<Joint> joints_;
  // The bodies' switch count when every limb was found kinematic.
  static constexpr uint64_t kNever = ~0ull;
  uint64_t allHeldAt_ = kNever;
};

}  // namespace content
