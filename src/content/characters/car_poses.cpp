#include "content/characters/car_poses.h"

#include <algorithm>

#include "content/characters/locomotion_poses.h"
#include "content/characters/pose_curves.h"

namespace content {
using namespace curve;

namespace {
BodyPose Seated() {
  // Feet on the car's floor: the grounding puts the hips at seat height.
  // A car seat is low: knees above the hips, shins reaching to the pedals,
  // the back leaning on the backrest, so the head stays under the roof.
  BodyPose p;
  p.hipsZ = -0.12f;
  p.spinePitch = -18;
  p.chestPitch = 4;
  p.headPitch = 8;
  for (Side s : {L, R}) {
    p.leg[s].swing = 100;
    p.leg[s].bend = 55;
    p.leg[s].raise = 6;
    p.leg[s].end = 5;
  }
  return p;
}

// Both hands on the wheel, ahead at chest height.
void HandsOnWheel(BodyPose& p, float steer) {
  for (Side s : {L, R}) {
    p.arm[s].swing = 58;
    p.arm[s].raise = 12;
    p.arm[s].bend = 38;
    p.arm[s].twist = 10;
  }
  p.arm[L].swing += 6 * steer;
  p.arm[R].swing -= 6 * steer;
}

// Hands resting on the thighs.
void HandsOnLap(BodyPose& p) {
  for (Side s : {L, R}) {
    p.arm[s].swing = 25;
    p.arm[s].raise = 12;
    p.arm[s].bend = 45;
  }
}

// Stooping low to pass under the door frame, one leg lifted over the sill,
// the other knee bent: the head comes down below the roof's edge.
BodyPose Ducking(Side liftedLeg) {
  BodyPose p = IdlePose(0);
  p.hipsZ = -0.38f;  // crouched: the seat's floor stands higher than the street
  p.spinePitch = 45;
  p.chestPitch = 18;
  p.headPitch = 12;
  p.leg[liftedLeg].swing = 60;
  p.leg[liftedLeg].raise = 25;
  p.leg[liftedLeg].bend = 90;
  const Side other = liftedLeg == L ? R : L;
  p.leg[other].bend = 75;
  p.leg[other].swing = 30;
  p.arm[R].swing = 40;
  p.arm[R].raise = 35;
  p.arm[R].bend = 40;
  p.arm[L].swing = 30;
  p.arm[L].bend = 30;
  return p;
}

// Standing at the door, the right hand out to the handle at waist height.
BodyPose ReachToHandle(float reach) {
  BodyPose p = IdlePose(0);
  p.arm[R].swing = Mix(p.arm[R].swing, 55, reach);
  p.arm[R].raise = Mix(p.arm[R].raise, 14, reach);
  p.arm[R].bend = Mix(p.arm[R].bend, 20, reach);
  p.spinePitch = 8 * reach;
  p.chestYaw = -8 * reach;
  return p;
}
}  // namespace

BodyPose DriveCarPose(float phase) {
  BodyPose p = Seated();
  HandsOnWheel(p, Wave(phase, 1));
  p.chestPitch += 1.2f * Wave(phase, 2);
  p.headYaw = 6 * Wave(phase, 1, 0.3f);
  return p;
}

BodyPose CarStepPose(int step, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (step) {
    case 1: {  // reach for the handle, pull the door open and step back with it
      BodyPose p = ReachToHandle(Ease(t, 0, 0.35f));
      const float pull = Ease(t, 0.45f, 0.85f);
      p.arm[R].swing = Mix(p.arm[R].swing, 25, pull);
      p.arm[R].raise = Mix(p.arm[R].raise, 40, pull);  // the door swings out
      p.chestYaw += -18 * pull;
      p.hipsZ = -0.08f * pull;
      p.leg[R].swing -= 10 * pull;
      return p;
    }
    case 2: {  // stoop first, then move in (from 0.3) under the roof and sit
      BodyPose p = LerpPose(IdlePose(0), Ducking(R), Ease(t, 0.0f, 0.28f));
      BodyPose seat = Seated();
      HandsOnLap(seat);
      return LerpPose(p, seat, Ease(t, 0.55f, 0.95f));
    }
    case 3: {  // reach out to the left for the door and pull it shut
      BodyPose p = Seated();
      HandsOnLap(p);
      const float reach = Hold(t, 0.05f, 0.35f, 0.6f, 0.9f);
      p.arm[L].swing = Mix(p.arm[L].swing, 35, reach);
      p.arm[L].raise = Mix(p.arm[L].raise, 65, reach * (1 - Ease(t, 0.4f, 0.6f) * 0.6f));
      p.arm[L].bend = Mix(p.arm[L].bend, 15, reach);
      p.spineRoll = -12 * reach;
      p.headYaw = -30 * reach;
      return p;
    }
    case 4: {  // settle in and put the hands on the wheel
      BodyPose lap = Seated();
      HandsOnLap(lap);
      lap.spinePitch += 6 * Bump(t, 0, 0.5f);
      return LerpPose(lap, DriveCarPose(0), Ease(t, 0.3f, 0.9f));
    }
    case 5: {  // push the door open, stoop out and stand up
      BodyPose p = DriveCarPose(0);
      const float push = Hold(t, 0.0f, 0.15f, 0.3f, 0.4f);
      p.arm[L].swing = Mix(p.arm[L].swing, 30, push);
      p.arm[L].raise = Mix(p.arm[L].raise, 55, push);
      p.arm[L].bend = Mix(p.arm[L].bend, 20, push);
      p.headYaw = -25 * push;
      // Stooped before moving out (from 0.3), upright only once outside.
      p = LerpPose(p, Ducking(L), Ease(t, 0.12f, 0.32f));
      return LerpPose(p, IdlePose(0), Ease(t, 0.6f, 1.0f));
    }
    case 6: {  // push the door shut with the right hand
      BodyPose p = ReachToHandle(Hold(t, 0.0f, 0.2f, 0.55f, 0.85f));
      const float push = Ease(t, 0.2f, 0.5f) * (1 - Ease(t, 0.55f, 0.85f));
      p.arm[R].raise += 25 * (1 - push);
      p.spinePitch += 6 * push;
      return p;
    }
    default:
      return IdlePose(0);
  }
}

}  // namespace content
