#pragma once
// How one sound is heard: gain, pitch and direction from the source's
// settings and where it is relative to the listener. The same numbers drive
// the device and are available without one.
#include "platform/core/math/math.h"

namespace eng {

class AudioSource;

struct ListenerPose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 velocity{0, 0, 0};
};

struct VoiceMix {
  float gain = 1;              // volume × distance fade (blended), 0 when muted
  float pitch = 1;             // source pitch × Doppler shift (blended)
  Vector3 direction{0, 0, 1};  // listener space: +X right, +Y up, +Z ahead
};

inline constexpr float kSpeedOfSound = 343.0f;

// The mix of source s at sourcePosition moving at sourceVelocity (m/s).
VoiceMix MixFor(const AudioSource& s, const Vector3& sourcePosition, const Vector3& sourceVelocity,
                const ListenerPose& listener);

}  // namespace eng
