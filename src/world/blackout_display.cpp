/*
 * Counts its own time from Start and works in two stages, a hold and then a fade. From full alpha
 * the fade takes about 1.67 s, so the image is clear at about 1.77 s, before its removal.
 */
#include "world/blackout_display.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

namespace game {

void blackout_display::Start() {
  _guiTexture = GetComponent<eng::Image>();
  globaltime = 0;
}

void blackout_display::Update() {
  globaltime += eng::Time::deltaTime;
  if (globaltime > kHold && _guiTexture) {
    eng::Color c = _guiTexture->color;
    c.a = std::clamp(c.a - kFade * eng::Time::deltaTime, 0.0f, 1.0f);
    _guiTexture->color = c;
  }
  if (globaltime > kLifetime) eng::Destroy(&gameObject());
}

}  // namespace game
