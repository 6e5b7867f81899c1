#include "content/characters/character_pose.h"

#include <algorithm>

#include "content/characters/character_rig.h"
#include "content/characters/human_pose.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderers.h"

namespace content {
using namespace eng;

namespace {
Quaternion Euler(float pitch, float yaw, float roll) { return Quat::Euler(pitch, yaw, roll); }
}  // namespace

void CharacterPose::Awake() {
  rig_ = GetComponent<CharacterRig>();
  animator_ = GetComponent<Animator>();
  if (rig_) hipsBody_ = rig_->bone(Bone::Hips)->gameObject().GetComponent<Rigidbody>();
}

void CharacterPose::Resolve() {
  const AnimatorController* c = animator_->controller();
  resolvedFor_ = c;
  clips_.clear();
  if (!c) return;
  for (const AnimatorState& s : c->states) clips_.push_back(HumanClipOf(s.name));
  forward_ = c->FindParameter("Forward");
  turn_ = c->FindParameter("Turn");
  jump_ = c->FindParameter("Jump");
  jumpLeg_ = c->FindParameter("JumpLeg");
}

bool CharacterPose::Seen() const {
  for (const Ref<Renderer>& r : looks_)
    if (r && r->isVisible()) return true;
  return false;
}

void CharacterPose::LateUpdate() {
  Animator* a = animator_.get();
  if (!rig_ || !a || !a->isActiveAndEnabled()) return;
  if (onlyWhenSeen) {
    if (looks_.empty())
      for (Renderer* r : gameObject().GetComponentsInChildren<Renderer>()) looks_.push_back(r);
    if (!Seen()) return;
  }
  if (hipsBody_ && !hipsBody_->isKinematic()) return;
  if (a->controller() != resolvedFor_) Resolve();
  const int state = a->currentState();
  if (state < 0) return;
  auto value = [&](int i) { return i >= 0 ? a->Value(i) : 0.0f; };
  const PoseInputs in{value(forward_), value(turn_), value(jump_), value(jumpLeg_)};
  const BodyPose target = HumanPose(clips_[state], a->normalizedTime(), in);
  if (a->stateEntries() != entries_) {
    entries_ = a->stateEntries();
    fadeFrom_ = shown_;
    fadeLength_ = a->entryFadeDuration();
    fadeTime_ = 0;
  }
  fadeTime_ += Time::deltaTime;
  shown_ = fadeTime_ < fadeLength_ ? LerpPose(fadeFrom_, target, fadeTime_ / fadeLength_) : target;
  Apply(shown_);
}

void CharacterPose::Apply(const BodyPose& p) {
  CharacterRig& rig = *rig_;
  auto set = [&](Bone b, const Quaternion& q) { rig.bone(b)->SetLocalRotation(q); };
  set(Bone::Hips, Euler(p.hipsPitch, p.hipsYaw, p.hipsRoll));
  set(Bone::Spine, Euler(p.spinePitch, p.spineYaw, p.spineRoll));
  set(Bone::Chest, Euler(p.chestPitch, p.chestYaw, p.chestRoll));
  set(Bone::Neck, Euler(p.neckPitch, 0, 0));
  set(Bone::Head, Euler(p.headPitch, p.headYaw, p.headRoll));
  // Sideways motions mirror between the sides: out is -X on the left.
  const Bone arms[2][3] = {{Bone::UpperArmL, Bone::LowerArmL, Bone::HandL},
                           {Bone::UpperArmR, Bone::LowerArmR, Bone::HandR}};
  const Bone legs[2][3] = {{Bone::UpperLegL, Bone::LowerLegL, Bone::FootL},
                           {Bone::UpperLegR, Bone::LowerLegR, Bone::FootR}};
  for (Side s : {L, R}) {
    const float out = s == L ? -1.0f : 1.0f;
    const Limb& arm = p.arm[s];
    set(arms[s][0], Euler(-arm.swing, out * arm.twist, out * arm.raise));
    set(arms[s][1], Euler(-arm.bend, 0, 0));
    set(arms[s][2], Euler(-arm.end, 0, 0));
    const Limb& leg = p.leg[s];
    set(legs[s][0], Euler(-leg.swing, out * leg.twist, out * leg.raise));
    set(legs[s][1], Euler(leg.bend, 0, 0));
    set(legs[s][2], Euler(-leg.end, 0, 0));
  }
  // Hips: first placed without the vertical offset, then, for a grounded
  // pose, lowered (or raised) until the lower ankle is at its standing
  // height, and then offset.
  Transform& hips = *rig.bone(Bone::Hips);
  const Vector3 rest = rig.RestPosition(Bone::Hips);
  hips.SetLocalPosition(rest + Vector3{p.hipsX, 0, p.hipsZ});
  float drop = 0;
  if (p.grounded > 0) {
    const Transform& root = transform();
    const float lowest = std::min(root.InverseTransformPoint(rig.bone(Bone::FootL)->position()).y,
                                  root.InverseTransformPoint(rig.bone(Bone::FootR)->position()).y);
    drop = p.grounded * (rig.shape.ankle - lowest);
  }
  hips.SetLocalPosition(rest + Vector3{p.hipsX, drop + p.hipsY, p.hipsZ});
}

}  // namespace content

