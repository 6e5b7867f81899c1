#pragma once
// A body pose as joint angles (degrees) and a hips offset (metres), in the
// terms a person would use: a limb swings forward or back, is raised out to
// the side, twists, and bends at its middle joint (elbow, knee). Poses are
// plain data, so they blend by interpolating every channel.
#include <array>
#include <bit>
#include <cstddef>

namespace content {

enum Side { L = 0, R = 1 };

struct Limb {
  float swing = 0;  // + forward (arm or thigh ahead of the body)
  float raise = 0;  // + out to the side
  float twist = 0;  // + about the limb's own length, outward
  float bend = 0;   // + elbow or knee bent
  float end = 0;    // + wrist bent up, or toes up
  // Legs only: a placed foot. With plant 1 the knee and thigh are solved so
  // that the ankle stands ahead metres in front of the character's origin
  // and lift metres above its standing height (swing and bend are then not
  // used); in between, the two blend.
  float plant = 0;
  float ahead = 0;
  float lift = 0;
};

struct BodyPose {
  float hipsX = 0, hipsY = 0, hipsZ = 0;        // offset from the standing hips
  float hipsPitch = 0, hipsYaw = 0, hipsRoll = 0;  // + pitch leans forward
  float spinePitch = 0, spineYaw = 0, spineRoll = 0;
  float chestPitch = 0, chestYaw = 0, chestRoll = 0;
  float neckPitch = 0;
  float headPitch = 0, headYaw = 0, headRoll = 0;  // + pitch looks down, + yaw looks right
  Limb arm[2];
  Limb leg[2];
  // 1: the hips are lowered until the lower foot touches the ground, so
  // bent knees crouch instead of lifting the feet; 0 for sitting and flying.
  float grounded = 1;
};

inline constexpr std::size_t kPoseChannels = sizeof(BodyPose) / sizeof(float);
using PoseChannels = std::array<float, kPoseChannels>;
static_assert(sizeof(PoseChannels) == sizeof(BodyPose));

inline BodyPose LerpPose(const BodyPose& a, const BodyPose& b, float t) {
  auto x = std::bit_cast<PoseChannels>(a);
  const auto y = std::bit_cast<PoseChannels>(b);
  for (std::size_t i = 0; i < kPoseChannels; ++i) x[i] += (y[i] - x[i]) * t;
  return std::bit_cast<BodyPose>(x);
}

// Mirror image: left and right swapped, sideways motions reversed.
inline BodyPose Mirror(const BodyPose& p) {
  BodyPose m = p;
  m.hipsX = -p.hipsX;
  for (float* f : {&m.hipsYaw, &m.hipsRoll, &m.spineYaw, &m.spineRoll, &m.chestYaw,
                   &m.chestRoll, &m.headYaw, &m.headRoll})
    *f = -*f;
  m.arm[L] = p.arm[R];
  m.arm[R] = p.arm[L];
  m.leg[L] = p.leg[R];
  m.leg[R] = p.leg[L];
  return m;
}

}  // namespace content
