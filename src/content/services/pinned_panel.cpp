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
  const eng::Vector3 world = target->position() + target->rotation() * offset;
  const eng::Vector3 p = camera->WorldToScreenPoint(world);
  const float s = canvas->scaleFactor();
  const bool far = maxDistance > 0 && eng::Vec3::Distance(camera->transform().position(), world) > maxDistance;
  const bool shown = p.z > 0 && !far && target->gameObject().activeInHierarchy();
  // Hidden: far off the screen.
  rect->SetAnchoredPosition(shown ? eng::Vector2{p.x / s, p.y / s} : eng::Vector2{-1e5f, -1e5f});
}

}  // namespace content
