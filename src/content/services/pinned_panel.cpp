#include "content/services/pinned_panel.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace content {

void PinnedPanel::LateUpdate() {
  if (!target) {
    eng::Destroy(&gameObject());
    return;
  }
  eng::Camera* camera = eng::Camera::main();
  auto* rect = gameObject().GetComponent<eng::RectTransform>();
  if (!camera || !rect || !canvas) return;
  const eng::Vector3 p = camera->WorldToScreenPoint(target->position() + target->rotation() * offset);
  const float s = canvas->scaleFactor();
  // Behind the camera: far off the screen.
  rect->SetAnchoredPosition(p.z > 0 ? eng::Vector2{p.x / s, p.y / s} : eng::Vector2{-1e5f, -1e5f});
}

}  // namespace content
