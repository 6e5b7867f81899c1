#pragma once
// Poses the rig's bones every frame (after the animation step) from the
// Animator's current state, its normalised time and the blend parameters,
// cross-fading from the last shown pose when the state changes. It leaves the
// bones alone while the Animator is off or the hips body is dynamic (a
// ragdoll owns them then).
#include <vector>

#include "content/characters/body_pose.h"
#include "content/characters/human_animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class Rigidbody;
class Renderer;
class Animator;
class AnimatorController;
}

namespace content {

class CharacterRig;

class CharacterPose : public eng::Component {
 public:
  // Poses the bones only while one of the person's renderers was drawn last
  // frame (pedestrians: the walk's root motion comes from the blend, not
  // the bones, so an unseen person need not be posed).
  bool onlyWhenSeen = false;

  void Awake() override;
  void LateUpdate() override;

  const BodyPose& shown() const { return shown_; }
  // Sets the bones to a pose at once (also used by LateUpdate).
  void Apply(const BodyPose& pose);

 private:
  void Resolve();
  bool Seen() const;
  eng::Ref<CharacterRig> rig_;
  eng::Ref<eng::Animator> animator_;
  eng::Ref<eng::Rigidbody> hipsBody_;
  const eng::AnimatorController* resolvedFor_ = nullptr;
  std::vector<HumanClip> clips_;  // per state
  int forward_ = -1, turn_ = -1, jump_ = -1, jumpLeg_ = -1;
  BodyPose shown_, fadeFrom_;
  float fadeTime_ = 0, fadeLength_ = 0;
  uint32_t entries_ = 0;
  std::vector<eng::Ref<eng::Renderer>> looks_;  // with onlyWhenSeen
};

}  // namespace content
