/*
 * Turns a source's settings and both positions into one VoiceMix. Gain, direction and pitch are
 * each worked out for full 3D, then pulled towards their flat 2D values by the same clamped blend,
 * so at blend 0 the position has no effect.
 */
#include "platform/audio/spatial_mix.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"

namespace eng {

VoiceMix MixFor(const AudioSource& s, const Vector3& sourcePosition, const Vector3& sourceVelocity,
                const ListenerPose& listener) {
  VoiceMix m;
  float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  Vector3 offset = sourcePosition - listener.position;
  float distance = glm::length(offset);

  float fade = 1.0f + (s.DistanceGain(distance) - 1.0f) * blend;
  m.gain = s.mute ? 0.0f : std::max(s.volume, 0.0f) * fade;

  // Direction blends from straight ahead (2D) to the real one (3D).
  if (distance > 1e-4f) {
    Vector3 local = glm::inverse(listener.rotation) * (offset / distance);
    Vector3 dir = Vector3(0, 0, 1) + (local - Vector3(0, 0, 1)) * blend;
    float len = glm::length(dir);
    // The two directions can cancel, as with blend 0.5 and a source exactly behind (0, 0, -1);
    // straight up then replaces a division by zero.
    m.direction = len > 1e-4f ? dir / len : Vector3(0, 1, 0);
  }

  // Doppler: f' = f (c - vl·u) / (c - vs·u), u pointing from source to listener.
  float shift = 1.0f;
  if (distance > 1e-4f) {
    Vector3 u = -offset / distance;
    // Capping at half the speed of sound keeps the divisor at 171.5 or more.
    float vs = std::min(glm::dot(sourceVelocity, u), kSpeedOfSound * 0.5f);
    float vl = std::min(glm::dot(listener.velocity, u), kSpeedOfSound * 0.5f);
    shift = (kSpeedOfSound - vl) / (kSpeedOfSound - vs);
  }
  float doppler = 1.0f + (shift - 1.0f) * std::max(s.dopplerLevel, 0.0f) * blend;
  m.pitch = std::max(s.pitch, 0.0f) * std::clamp(doppler, 0.25f, 4.0f);
  return m;
}

}  // namespace eng
