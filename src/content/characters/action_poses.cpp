/*
 * Computes body poses from a position t in a clip, with no state kept here between calls. Most
 * functions start from IdlePose and change some joints. Gestures that come and go scale or mix
 * their angles by a weight from Hold, so that they grow out of the idle pose and sink back into
 * it; others set angles outright and hold them for the whole clip. Poses that need several stages
 * are built whole and blended with LerpPose.
 */
#include "content/characters/action_poses.h"

#include <algorithm>
#include <cmath>

#include "content/characters/locomotion_poses.h"
#include "content/characters/pose_curves.h"

namespace content {
using namespace curve;

// The dance is built at full strength in d and weighted once at the end, so a new move needs no
// easing of its own. Any number other than 1 and 2 gives the twist.
BodyPose DancePose(int dance, float t) {
  BodyPose p = IdlePose(0);
  const float beats = 12;  // a 6 s clip at two beats a second
  const float beat = Wave(t, beats);
  // Half as many waves as beat, so one sway from side to side and back takes two beats.
  const float bar = Wave(t, beats / 2);
  const float in = Hold(t, 0, 0.05f, 0.95f, 1.0f);  // eases in from and out to standing
  BodyPose d = p;
  switch (dance) {
    case 1:  // side steps, fists pumping
      d.hipsX = 0.07f * bar;
      d.hipsRoll = 6 * bar;
      d.spineRoll = -8 * bar;
      d.headPitch = 8 * std::fabs(beat);
      for (Side s : {L, R}) {
        d.leg[s].bend = 20 + 15 * std::fabs(beat);
        d.arm[s].bend = 95;
        d.arm[s].raise = 20;
      }
      // Opposite signs make the fists pump in turn: with beat at 1 the left arm swings to 60 and
      // the right to 10.
      d.arm[L].swing = 35 + 25 * beat;
      d.arm[R].swing = 35 - 25 * beat;
      // Cutting off the negative half lets one leg step out at a time: with bar at 1 the left is
      // raised to 14 while the right stays at 8.
      d.leg[L].raise = 8 + 6 * std::max(0.0f, bar);
      d.leg[R].raise = 8 + 6 * std::max(0.0f, -bar);
      break;
    case 2:  // arms up, swaying
      d.hipsRoll = 8 * bar;
      d.spineRoll = -6 * bar;
      d.chestRoll = -6 * bar;
      d.headRoll = 8 * bar;
      for (Side s : {L, R}) {
        // Both arms lean the same way with the sway: with bar at 1 the left is at 162 and the
        // right at 138.
        d.arm[s].raise = 150 + 12 * (s == L ? bar : -bar);
        d.arm[s].bend = 25 + 15 * std::fabs(beat);
        d.leg[s].bend = 12 + 12 * std::fabs(beat);
      }
      break;
    default:  // the twist
      // Hips and chest turn against each other; with bar at 1 they are at 30 and -45.
      d.hipsYaw = 30 * bar;
      d.chestYaw = -45 * bar;
      d.spinePitch = 10;
      for (Side s : {L, R}) {
        d.leg[s].bend = 35;
        d.leg[s].swing = 20;
        d.leg[s].twist = 20 * bar;
        d.arm[s].raise = 40;
        d.arm[s].bend = 80;
        d.arm[s].swing = 20 + 20 * (s == L ? bar : -bar);
      }
      d.hipsY = -0.03f * std::fabs(beat);
      break;
  }
  return LerpPose(p, d, in);
}

BodyPose WavePose(float t) {
  BodyPose p = IdlePose(t);
  const float up = Hold(t, 0, 0.15f, 0.8f, 1);
  // Mixed from the idle angle, so the arm leaves from wherever the idle pose has it. The twist and
  // head roll below are scaled from zero instead and replace the idle values.
  p.arm[R].raise = Mix(p.arm[R].raise, 140, up);
  p.arm[R].swing = Mix(p.arm[R].swing, 15, up);
  p.arm[R].bend = Mix(p.arm[R].bend, 35 + 25 * Wave(t, 4), up);
  p.arm[R].twist = 30 * up;
  p.headRoll = -6 * up;
  return p;
}

BodyPose RefusePose(float t) {
  BodyPose p = IdlePose(t);
  const float on = Hold(t, 0, 0.15f, 0.8f, 1);
  // The weight scales the head shake too, so it fades in and out with the arms.
  p.headYaw = 28 * Wave(t, 3) * on;
  for (Side s : {L, R}) {
    p.arm[s].swing = Mix(p.arm[s].swing, 30, on);
    p.arm[s].raise = Mix(p.arm[s].raise, 25, on);
    p.arm[s].bend = Mix(p.arm[s].bend, 70, on);
    p.arm[s].end = 50 * on;  // palms out
  }
  return p;
}

BodyPose AngryFistsPose(float t) {
  BodyPose p = IdlePose(t);
  const float on = Hold(t, 0, 0.1f, 0.85f, 1);
  const float shake = Wave(t, 6);
  p.spinePitch = 12 * on;
  p.headPitch = -8 * on;
  for (Side s : {L, R}) {
    // The fists shake in turn: at full weight and shake 1, the left arm is at 80 and the right at
    // 50.
    p.arm[s].swing = Mix(p.arm[s].swing, 65 + 15 * (s == L ? shake : -shake), on);
    p.arm[s].raise = Mix(p.arm[s].raise, 18, on);
    p.arm[s].bend = Mix(p.arm[s].bend, 95, on);
  }
  return p;
}

BodyPose AngryArmsPose(float t) {
  BodyPose p = IdlePose(t);
  const float on = Hold(t, 0, 0.1f, 0.85f, 1);
  for (Side s : {L, R}) {
    p.arm[s].raise = Mix(p.arm[s].raise, 55, on);
    p.arm[s].swing = Mix(p.arm[s].swing, 25, on);
    p.arm[s].bend = Mix(p.arm[s].bend, 55 + 20 * Wave(t, 3), on);
  }
  // A stamp of the right foot.
  const float stamp = Bump(t, 0.35f, 0.55f);
  // The stamp's span, 0.35 to 0.55, lies inside the hold of the arms, 0.1 to 0.85, so the foot
  // moves while the arms are fully up.
  p.leg[R].swing = 25 * stamp;
  p.leg[R].bend = 60 * stamp;
  p.headPitch = -10 * on;
  p.chestPitch = -6 * on;
  return p;
}

BodyPose PhonePose(float t) {
  BodyPose p = IdlePose(t);
  // Set without a weight, so the phone is already up at t 0 and still up at 1; of this arm's
  // angles here only the end varies.
  p.arm[R].swing = 35;
  p.arm[R].raise = 12;
  p.arm[R].bend = 115;
  p.arm[R].twist = -20;
  p.arm[R].end = 15 + 4 * Wave(t, 2);
  p.headPitch = 28;
  p.neckPitch = 8;
  p.arm[L].swing = 20;
  p.arm[L].bend = 80;
  p.arm[L].raise = 10;
  return p;
}

BodyPose DrinkPose(float t) {
  BodyPose p = IdlePose(t);
  const float lift = Hold(t, 0.08f, 0.25f, 0.7f, 0.85f);  // bottle to the mouth
  // Nested in the lift: it starts at 0.25, when the bottle has arrived, and is over at 0.7, when
  // the bottle starts down.
  const float sip = Hold(t, 0.25f, 0.35f, 0.6f, 0.7f);    // head back while drinking
  // The low ends are the arm's carrying angles, not the idle ones, so the forearm stays bent at 80
  // before and after the drink.
  p.arm[R].swing = Mix(20, 40, lift);
  p.arm[R].raise = Mix(12, 20, lift);
  p.arm[R].bend = Mix(80, 140, lift);
  p.arm[R].end = 25 * sip;
  p.headPitch = Mix(2, -28, sip);
  p.chestPitch = -6 * sip;
  return p;
}

BodyPose PickUpPose(float t) {
  BodyPose p = IdlePose(t);
  const float down = Hold(t, 0.05f, 0.4f, 0.55f, 0.95f);
  p.spinePitch = 45 * down;
  p.chestPitch = 20 * down;
  p.headPitch = Mix(3, -10, down);
  for (Side s : {L, R}) {
    p.leg[s].swing = 50 * down;
    p.leg[s].bend = 90 * down;
    p.leg[s].end = -12 * down;
  }
  // Added after the loop, which assigns the swing and would wipe it out. Fully down, the right leg
  // is at 65 and the left at 50.
  p.leg[R].swing += 15 * down;
  // Right arm reaches down almost straight while the left stays bent. Both start from fixed
  // angles, 3 and 10, not from the idle pose.
  p.arm[R].swing = Mix(3, 70, down);
  p.arm[R].bend = Mix(10, 5, down);
  p.arm[L].swing = Mix(3, 30, down);
  p.arm[L].bend = Mix(10, 50, down);
  return p;
}

BodyPose KnockedDownPose(float t) {
  // Thrown back onto the ground (0 to 0.25), lying (to 0.6), sitting up and
  // rising (to 1).
  // Grounded throughout: the hips sink until the feet touch the ground.
  BodyPose lying;
  lying.hipsZ = -0.2f;
  lying.hipsPitch = -80;
  lying.headPitch = 20;
  for (Side s : {L, R}) {
    lying.arm[s].raise = 50;
    lying.arm[s].bend = 30;
    lying.leg[s].swing = -8;  // along the ground
    lying.leg[s].bend = 10;
    lying.leg[s].raise = 10;
  }
  lying.leg[R].bend = 50;
  lying.leg[R].swing = 20;
  // Copied from lying, so whatever is not set again carries over, such as the hips' shift of -0.2
  // and the arms' bend of 30.
  BodyPose sitting = lying;
  sitting.hipsPitch = 0;
  sitting.spinePitch = 30;
  sitting.headPitch = 0;
  for (Side s : {L, R}) {
    sitting.leg[s].swing = 130;  // knees up
    sitting.leg[s].bend = 115;
    sitting.arm[s].swing = -30;
    sitting.arm[s].raise = 20;
  }
  BodyPose stand = IdlePose(t);
  // The blends are chained, each over the result of the one before, so their order follows the
  // clip. At t 0.5 the first is complete and the others have not begun, which gives lying; from
  // 0.75 to 0.78 the pose is sitting.
  BodyPose p = LerpPose(stand, lying, Ease(t, 0, 0.25f));
  p = LerpPose(p, sitting, Ease(t, 0.6f, 0.75f));
  return LerpPose(p, stand, Ease(t, 0.78f, 1.0f));
}

BodyPose TalkPose(int variant, float t) {
  BodyPose p = IdlePose(t);
  // Each variant talks with its own hand, rhythm and head movement.
  const int v = std::clamp(variant, 1, 8) - 1;
  const Side hand = v % 2 == 0 ? R : L;
  const float rate = 2 + v % 3;
  const float w = Wave(t, rate);
  p.arm[hand].swing = 35 + 15 * w;
  p.arm[hand].raise = 15 + 8 * Wave(t, rate * 0.5f, 0.2f);
  p.arm[hand].bend = 70 + 10 * w;
  if (v >= 4) {  // both hands
    const Side other = hand == R ? L : R;
    p.arm[other].swing = 30 - 12 * w;
    p.arm[other].bend = 65;
    p.arm[other].raise = 14;
  }
  p.headPitch = 4 + 5 * Wave(t, rate, 0.1f);
  p.headYaw = 10 * Wave(t, 1 + v % 2);
  // Variants 4 and 8. This stays last because it overrides the hand movement and head pitch set
  // above; the head's turning is kept.
  if (v == 3 || v == 7) {  // arms crossed, nodding
    for (Side s : {L, R}) {
      p.arm[s].swing = 45;
      p.arm[s].raise = -25;
      p.arm[s].bend = 120;
    }
    p.headPitch = 8 * std::fabs(Wave(t, 2));
  }
  return p;
}

BodyPose ShrugPose(float t) {
  BodyPose p = IdlePose(t);
  // Folding the negative half upwards keeps the hands from turning below their rest.
  const float up = std::fabs(Wave(t, 1));
  for (Side s : {L, R}) {
    p.arm[s].raise = 30;
    p.arm[s].swing = 20;
    p.arm[s].bend = 80;
    p.arm[s].end = 40 * up;
  }
  p.headRoll = 10 * Wave(t, 0.5f);
  p.headPitch = 12;
  return p;
}

BodyPose CheerPose(float t) {
  BodyPose p = IdlePose(t);
  // The cut-off negative half is the time spent on the ground between jumps.
  const float jump = std::max(0.0f, Wave(t, 2));
  for (Side s : {L, R}) {
    p.arm[s].raise = 155;
    p.arm[s].bend = 20 + 20 * jump;
    p.leg[s].bend = 15 * (1 - jump);
  }
  p.hipsY = 0.06f * jump;
  // Lets go of the ground as the hips rise: at jump 1 the hips are 0.06 up and grounded is 0. Left
  // at 1, it would hold the feet down and undo the jump.
  p.grounded = 1 - jump;
  p.headPitch = -15;
  return p;
}

}  // namespace content
