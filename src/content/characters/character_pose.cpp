#include "content/characters/character_pose.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
// A turn about the bone's X axis alone: the same quaternion as Euler(pitch,
// 0, 0) without the two turns by nothing.
Quaternion Pitch(float degrees) { return glm::angleAxis(degrees * Mathf::Deg2Rad, Vec3::right); }

// A point in a bone's frame, in the frame of the rig's root (the character's
// object): from the bones' local values alone, so that posing reads no
// world pose (which would have every bone above recomputed after each set).
Vector3 InRoot(const Transform& bone, const Transform& root, Vector3 p = {0, 0, 0}) {
  for (const Transform* t = &bone; t && t != &root; t = t->parent())
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
  return p;
}

// A point in the root's frame, in the frame of a bone hanging from the root.
Vector3 FromRoot(const Transform& child, const Vector3& p) {
  return (glm::inverse(child.localRotation()) * (p - child.localPosition())) / child.localScale();
}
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

namespace {

constexpr float kDegrees = 180 / 3.14159265f;

struct LegAngles {
  float swing, bend, roll;  // degrees; roll about the forward axis, + towards +X
};

// The thigh's swing and roll and the knee's bend that put the ankle at `to`,
// for a thigh hanging from `hip` (both in the hips' frame). The knee bends
// by the distance alone; the roll then tilts the leg's plane sideways onto
// the target and the swing turns it forward. A target out of reach
// straightens the leg towards it.
LegAngles LegTowards(const Vector3& hip, const Vector3& to, float thigh, float shin) {
  const Vector3 t = to - hip;
  const float d = std::clamp(glm::length(t), std::fabs(thigh - shin) + 1e-4f, (thigh + shin) * 0.9999f);
  const float knee = std::acos(std::clamp((thigh * thigh + shin * shin - d * d) / (2 * thigh * shin), -1.0f, 1.0f));
  const float bend = 3.14159265f - knee;
  // The leg from hip to ankle in its own plane, before it is turned.
  const float vy = -thigh - shin * std::cos(bend), vz = -shin * std::sin(bend);
  const float length = std::hypot(vy, vz);
  const float roll = std::asin(std::clamp(t.x / std::max(-vy, 1e-4f), -1.0f, 1.0f));
  const float along = std::sqrt(std::max(0.0f, length * length - t.x * t.x));
  const float tiltY = -std::sqrt(std::max(0.0f, along * along - vz * vz));  // vy once rolled
  const float turn = std::atan2(t.z, t.y) - std::atan2(vz, tiltY);
  return {-turn * kDegrees, bend * kDegrees, roll * kDegrees};
}

}  // namespace

void CharacterPose::Apply(const BodyPose& p) {
  CharacterRig& rig = *rig_;
  const Transform& root = transform();
  auto set = [&](Bone b, const Quaternion& q) { rig.bone(b)->SetLocalRotation(q); };
  set(Bone::Hips, Euler(p.hipsPitch, p.hipsYaw, p.hipsRoll));
  set(Bone::Spine, Euler(p.spinePitch, p.spineYaw, p.spineRoll));
  set(Bone::Chest, Euler(p.chestPitch, p.chestYaw, p.chestRoll));
  set(Bone::Neck, Pitch(p.neckPitch));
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
    set(arms[s][1], Pitch(-arm.bend));
    set(arms[s][2], Pitch(-arm.end));
  }
  // Hips: first placed without the vertical offset and, where feet are
  // placed, low enough for the legs to reach them.
  Transform& hips = *rig.bone(Bone::Hips);
  const Vector3 rest = rig.RestPosition(Bone::Hips);
  hips.SetLocalPosition(rest + Vector3{p.hipsX, 0, p.hipsZ});
  const BodyShape& shape = rig.shape;
  // A placed foot stands under its hip, out by what the pose's raise gives.
  auto target = [&](Side s, const Limb& leg) {
    const float out = s == L ? -1.0f : 1.0f;
    const float side = rig.RestPosition(legs[s][0]).x + out * (shape.thigh + shape.shin) * std::sin(leg.raise / kDegrees);
    return Vector3{side, shape.ankle + leg.lift, leg.ahead};
  };
  float reachDrop = 0;
  for (Side s : {L, R}) {
    const Limb& leg = p.leg[s];
    if (leg.plant <= 0) continue;
    const Vector3 hip = InRoot(*rig.bone(legs[s][0]), root);
    const Vector3 to = target(s, leg);
    const float reach = (shape.thigh + shape.shin) * 0.999f;
    const float forward = to.z - hip.z;
    const float highest = to.y + std::sqrt(std::max(0.0f, reach * reach - forward * forward));
    reachDrop = std::max(reachDrop, leg.plant * (hip.y - highest));
  }
  if (reachDrop > 0) hips.SetLocalPosition(rest + Vector3{p.hipsX, -reachDrop, p.hipsZ});
  for (Side s : {L, R}) {
    const float out = s == L ? -1.0f : 1.0f;
    const Limb& leg = p.leg[s];
    float swing = leg.swing, bend = leg.bend, raise = leg.raise;
    if (leg.plant > 0) {
      const Vector3 to = FromRoot(hips, target(s, leg));
      const LegAngles placed = LegTowards(rig.bone(legs[s][0])->localPosition(), to, shape.thigh, shape.shin);
      swing += (placed.swing - swing) * leg.plant;
      bend += (placed.bend - bend) * leg.plant;
      raise += (out * placed.roll - raise) * leg.plant;
    }
    set(legs[s][0], Euler(-swing, out * leg.twist, out * raise));
    set(legs[s][1], Pitch(bend));
    set(legs[s][2], Pitch(-leg.end));
  }
  // Then, for a grounded pose, lowered (or raised) until the lower ankle is
  // at its standing height, and then offset.
  float drop = -reachDrop;
  if (p.grounded > 0) {
    const float lowest = std::min(InRoot(*rig.bone(Bone::FootL), root).y, InRoot(*rig.bone(Bone::FootR), root).y);
    drop += p.grounded * (shape.ankle - lowest);
  }
  hips.SetLocalPosition(rest + Vector3{p.hipsX, drop + p.hipsY, p.hipsZ});
}

}  // namespace content
