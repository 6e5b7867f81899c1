/*
 * Derives the canvas scale, size and root placement from the current screen on each call, and
 * registers the canvas with the UI system from Awake until OnDestroy.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_system.h"

namespace eng {

float Canvas::scaleFactor() const {
  float w = std::max(1, Screen::width), h = std::max(1, Screen::height);
  float logW = std::log2(w / std::max(1.0f, referenceResolution.x));
  float logH = std::log2(h / std::max(1.0f, referenceResolution.y));
  // A 3840x1080 screen over 1920x1080 has logs 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
  return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::size() const {
  float s = scaleFactor();
  return {std::max(1, Screen::width) / s, std::max(1, Screen::height) / s};
}

Placement Canvas::rootPlacement() const {
  Placement p;
  p.toScreen = Affine2::Scale(scaleFactor());
  Vector2 s = size();
  p.rect = {0, 0, s.x, s.y};
  return p;
}

void Canvas::Awake() {
  static uint64_t counter = 0;
  creationIndex_ = ++counter;
  Engine::Get().System<UISystem>().AddCanvas(this);
}

void Canvas::OnDestroy() {
  // At shutdown the engine or its UI system may already be gone.
  if (Engine::Exists())
    if (UISystem* ui = Engine::Get().FindSystem<UISystem>()) ui->RemoveCanvas(this);
}

}  // namespace eng
