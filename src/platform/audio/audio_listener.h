#pragma once
// The ear of the scene: sits on the main camera. Spatial sources are heard
// from the position and orientation of the enabled listener made last.
#include "platform/core/component.h"

namespace eng {

class AudioListener : public Component {
 public:
  // Master volume of everything heard, 0..1 (the player's volume setting).
  static inline float volume = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
