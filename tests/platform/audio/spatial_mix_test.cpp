// Gain, pitch and direction of positional sounds relative to the listener.
#include "platform/audio/spatial_mix.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"

namespace eng {
namespace {

// Checks the pure calculations behind a voice: DistanceGain turns distance into a fade by rolloff
// mode, and MixFor combines it with the source's volume, mute, pitch and blend and the listener's
// pose. No frames are run; positions and velocities are passed in directly, so each expected
// number can be worked out by hand. Linear, for example, fades from 2 to 20, so 11 gives 1 - 9/18
// = 0.5.
TEST_F(AudioTest, DistanceGainFollowsTheRolloffMode) {
  struct Case {
    AudioRolloffMode mode;
    float distance, gain;
  };
  const Case cases[] = {
      {AudioRolloffMode::Logarithmic, 0.5f, 1.0f},  {AudioRolloffMode::Logarithmic, 2.0f, 0.5f},
      {AudioRolloffMode::Logarithmic, 10.0f, 0.1f}, {AudioRolloffMode::Logarithmic, 100.0f, 0.05f},  // held at max
      {AudioRolloffMode::Linear, 2.0f, 1.0f},       {AudioRolloffMode::Linear, 11.0f, 0.5f},
      {AudioRolloffMode::Linear, 25.0f, 0.0f},      {AudioRolloffMode::Custom, 0.0f, 1.0f},
      {AudioRolloffMode::Custom, 10.0f, 0.25f},     {AudioRolloffMode::Custom, 30.0f, 0.0f},
  };
  AudioSource* s = Source(nullptr);
  for (const Case& c : cases) {
    s->rolloffMode = c.mode;
    s->minDistance = c.mode == AudioRolloffMode::Linear ? 2.0f : 1.0f;
    s->maxDistance = 20.0f;
    EXPECT_NEAR(s->DistanceGain(c.distance), c.gain, 1e-4)
        << "mode " << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

TEST_F(AudioTest, SpatialBlendChoosesBetweenFlatAndPositional) {
  AudioSource* s = Source(nullptr);
  s->volume = 0.8f;
  s->rolloffMode = AudioRolloffMode::Linear;
  s->maxDistance = 20;
  ListenerPose ear;
  Vector3 right{10.5f, 0, 0};  // halfway out: linear fade 0.5

  s->spatialBlend = 0;
  VoiceMix flat = MixFor(*s, right, {}, ear);
  EXPECT_FLOAT_EQ(flat.gain, 0.8f);
  EXPECT_NEAR(flat.direction.x, 0.0f, 1e-5);

  s->spatialBlend = 1;
  VoiceMix full = MixFor(*s, right, {}, ear);
  // Volume 0.8 times the linear fade 0.5. The flat mix above kept the full 0.8 because distance
  // plays no part at blend 0.
  EXPECT_NEAR(full.gain, 0.4f, 1e-4);
  EXPECT_NEAR(full.direction.x, 1.0f, 1e-4);

  s->mute = true;
  EXPECT_EQ(MixFor(*s, right, {}, ear).gain, 0.0f);
}

TEST_F(AudioTest, DirectionIsInTheListenersFrame) {
  AudioSource* s = Source(nullptr);
  s->spatialBlend = 1;
  ListenerPose ear;
  ear.position = {5, 0, 5};
  ear.rotation = Quat::Euler(0, 90, 0);  // looking along +X
  // The source is 10 units along +X from the ear, which the turned listener perceives as straight
  // ahead, +Z in its own frame.
  VoiceMix ahead = MixFor(*s, {15, 0, 5}, {}, ear);
  EXPECT_NEAR(ahead.direction.z, 1.0f, 1e-4);
  VoiceMix left = MixFor(*s, {5, 0, 15}, {}, ear);  // +Z is on the left when facing +X
  EXPECT_NEAR(left.direction.x, -1.0f, 1e-4);
}

TEST_F(AudioTest, DopplerRaisesApproachingAndLowersReceding) {
  AudioSource* s = Source(nullptr);
  s->spatialBlend = 1;
  s->pitch = 1.2f;
  ListenerPose ear;
  Vector3 at{0, 0, 50};
  float approaching = MixFor(*s, at, {0, 0, -30}, ear).pitch;
  float receding = MixFor(*s, at, {0, 0, 30}, ear).pitch;
  float passing = MixFor(*s, at, {30, 0, 0}, ear).pitch;
  // Closing at 30 against a sound speed of 343 scales the pitch by 343 / (343 - 30), about 1.096,
  // on top of the source's own 1.2.
  EXPECT_NEAR(approaching, 1.2f * 343.0f / 313.0f, 1e-3);
  EXPECT_LT(receding, 1.2f);
  // Motion across the line to the listener changes no distance at that instant, so the pitch stays
  // put.
  EXPECT_NEAR(passing, 1.2f, 1e-5);
  s->dopplerLevel = 0;
  EXPECT_NEAR(MixFor(*s, at, {0, 0, -30}, ear).pitch, 1.2f, 1e-5);
}

}  // namespace
}  // namespace eng
