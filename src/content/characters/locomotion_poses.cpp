#include "content/characters/locomotion_poses.h"

#include <algorithm>
#include <cmath>

#include "content/characters/pose_curves.h"

namespace content {
using namespace curve;

BodyPose IdlePose(float phase) {
  BodyPose p;
  const float breath = Wave(phase, 1);
  p.chestPitch = -1.5f * breath;
  p.hipsX = 0.012f * Wave(phase, 0.5f);  // weight shifts from foot to foot
  p.hipsRoll = 1.5f * Wave(phase, 0.5f);
  p.spineRoll = -1.5f * Wave(phase, 0.5f);
  p.headYaw = 8 * Wave(phase, 0.5f, 0.25f);
  p.headPitch = 3;
  for (Side s : {L, R}) {
    p.arm[s].raise = 7 + 1.5f * breath;
    p.arm[s].bend = 10;
    p.arm[s].swing = 3;
    p.leg[s].raise = 3;
    p.leg[s].bend = 4;
  }
  p.leg[L].bend += 5 * (0.5f + 0.5f * Wave(phase, 0.5f));
  return p;
}

namespace {
// One stride: leg swing amplitude, knee lift in the swing phase, arm swing,
// elbow bend, forward lean and vertical bounce. With a stride (metres the
// body goes while one foot is down: half a loop at the clip's speed) the
// feet are placed instead of swung: the planted foot stays where it was put
// down while the body goes over it, and the swinging foot leaves and lands
// at rest on the ground, clearance above it half way.
struct Gait {
  float legSwing, kneeSwing, kneeStance, armSwing, elbow, lean, bounce, footPush;
  float stride = 0, clearance = 0;
};

// Where a placed foot is over its cycle f (0: it lands, 0.5: it leaves):
// ahead of the body by half a stride when it lands, going back under it at
// the body's speed until it leaves half a stride behind; then forward again
// along a curve that starts and ends at the body's speed backwards (so at
// rest on the ground), with the lift a smooth hump.
void PlaceFoot(Limb& leg, float f, const Gait& g) {
  leg.plant = 1;
  const float half = g.stride / 2;
  if (f < 0.5f) {
    leg.ahead = half - g.stride * 2 * f;
    leg.lift = 0;
    return;
  }
  const float u = (f - 0.5f) * 2;
  // Cubic from -half to +half with slope -stride at both ends (per unit u).
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  leg.ahead = -half * h00 - g.stride * h10 + half * h01 - g.stride * h11;
  leg.lift = g.clearance * std::sin(u * kTau * 0.5f);
}

BodyPose GaitPose(float phase, const Gait& g) {
  BodyPose p;
  for (Side s : {L, R}) {
    // The right leg's own phase is the cycle's; the left is half a cycle on.
    const float q = s == R ? phase : phase + 0.5f;
    const float f = q - std::floor(q);
    Limb& leg = p.leg[s];
    // Stance (0 to 0.5): the leg sweeps back under the hips; swing (0.5 to
    // 1): it comes forward again, easing in and out. Placed feet (a stride)
    // take the place of these angles.
    const float reach = std::sin(g.legSwing * kTau / 360);
    leg.swing = f < 0.5f ? std::asin(reach * (1 - 4 * f)) * 360 / kTau
                         : -g.legSwing * std::cos((f - 0.5f) * kTau);
    // Stance from 0 to 0.5 (a soft knee after the strike), swing from 0.5 to
    // 1 with the knee lifting the foot clear.
    leg.bend = 4 + g.kneeStance * Bump(f, 0, 0.4f) + g.kneeSwing * Bump(f, 0.45f, 1.0f);
    leg.end = 12 * Bump(f, 0.9f, 1.1f) + 12 * Bump(f + 1, 0.9f, 1.1f) - g.footPush * Bump(f, 0.3f, 0.6f);
    leg.raise = 2;
    if (g.stride > 0) PlaceFoot(leg, f, g);
    Limb& arm = p.arm[s];
    arm.swing = -g.armSwing * std::cos(f * kTau);  // opposite to the leg of its side
    arm.raise = 8;
    arm.bend = g.elbow + 0.3f * g.elbow * std::max(0.0f, -std::cos(f * kTau));
  }
  p.hipsYaw = 6 * std::cos(phase * kTau);
  p.chestYaw = -9 * std::cos(phase * kTau);
  p.hipsRoll = 3 * std::sin(phase * 2 * kTau);
  p.spinePitch = g.lean;
  p.headPitch = -g.lean * 0.6f;
  p.hipsY = g.bounce * std::cos(phase * 2 * kTau + 0.6f);
  return p;
}
}  // namespace

BodyPose WalkPose(float phase) {
  return GaitPose(phase, {.legSwing = 27, .kneeSwing = 55, .kneeStance = 12, .armSwing = 22,
                          .elbow = 14, .lean = 4, .bounce = 0.0f, .footPush = 15,
                          .stride = kWalkSpeed * kWalkCycle / 2, .clearance = 0.09f});
}

BodyPose RunPose(float phase) {
  BodyPose p = GaitPose(phase, {.legSwing = 42, .kneeSwing = 100, .kneeStance = 25,
                                .armSwing = 45, .elbow = 85, .lean = 13, .bounce = 0.0f,
                                .footPush = 25, .stride = kRunSpeed * kRunCycle / 2, .clearance = 0.2f});
  // Both feet leave the ground between steps.
  p.hipsY = 0.05f * std::max(0.0f, std::sin(phase * 2 * kTau - 0.8f));
  return p;
}

namespace {
void LeanIntoTurn(BodyPose& p, float turn, float amount) {
  const float t = std::clamp(turn, -1.5f, 1.5f);
  p.spineRoll += amount * t;
  p.chestYaw += 8 * t;
  p.headYaw += 18 * t;
}
}  // namespace

BodyPose GroundedPose(float phase, float forward, float turn) {
  const float f = std::clamp(std::fabs(forward), 0.0f, 1.0f);
  BodyPose p;
  if (f <= 0.5f)
    p = LerpPose(IdlePose(phase), WalkPose(phase), f * 2);
  else
    p = LerpPose(WalkPose(phase), RunPose(phase), (f - 0.5f) * 2);
  LeanIntoTurn(p, turn, 4 + 6 * f);
  return p;
}

BodyPose CrouchPose(float phase, float forward, float turn) {
  const float f = std::clamp(std::fabs(forward), 0.0f, 1.0f);
  BodyPose still;
  still.spinePitch = 22;
  still.headPitch = -15;
  for (Side s : {L, R}) {
    still.leg[s].swing = 55;
    still.leg[s].bend = 95;
    still.leg[s].end = -10;
    still.leg[s].raise = 8;
    still.arm[s].swing = 25;
    still.arm[s].bend = 45;
    still.arm[s].raise = 10;
  }
  still.chestPitch = -1.5f * Wave(phase, 1);
  BodyPose moving = GaitPose(phase, {.legSwing = 22, .kneeSwing = 40, .kneeStance = 0,
                                     .armSwing = 15, .elbow = 40, .lean = 22, .bounce = 0,
                                     .footPush = 10});
  for (Side s : {L, R}) {
    moving.leg[s].swing += 45;
    moving.leg[s].bend += 75;
  }
  moving.headPitch = -15;
  BodyPose p = LerpPose(still, moving, f);
  LeanIntoTurn(p, turn, 5);
  return p;
}

BodyPose AirbornePose(float jump, float jumpLeg) {
  const float rising = Ease(jump, 0, 4);
  const float falling = Ease(-jump, 0, 6);
  const Side lead = jumpLeg >= 0 ? R : L;
  const Side trail = lead == R ? L : R;
  BodyPose p;
  p.grounded = 0;
  p.leg[lead].swing = 40 - 15 * falling;
  p.leg[lead].bend = 65 - 35 * falling;
  p.leg[trail].swing = -10 + 15 * falling;
  p.leg[trail].bend = 45 - 20 * falling;
  for (Side s : {L, R}) {
    p.leg[s].end = -15;
    p.arm[s].raise = 25 + 35 * falling;
    p.arm[s].bend = 30;
  }
  p.arm[trail].swing = 30 * rising;   // arms counter the legs
  p.arm[lead].swing = -15 * rising;
  p.spinePitch = 8 - 12 * falling;
  p.headPitch = 5 * falling;
  return p;
}

}  // namespace content
