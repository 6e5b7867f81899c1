#pragma once
// A black image over the whole screen at the world's start, hiding the
// car and the player settling: opaque for 0.1 s, then fading at 0.6 a
// second, and removed once 2 s have passed.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class Image;
}

namespace game {

class blackout_display : public eng::Component {
 public:
  eng::Ref<eng::Image> _guiTexture;  // the image on this object
  float globaltime = 0;              // seconds since the first frame
  bool startload = false;            // not used

  static constexpr float kHold = 0.1f, kFade = 0.6f, kLifetime = 2;

  void Start() override;
  void Update() override;
};

}  // namespace game
