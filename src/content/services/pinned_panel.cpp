/*
 * Places interface panels over world points each frame and nudges them off two other screen
 * elements. Positions are compared in canvas units, so screen pixels are divided by the canvas
 * scale first. The vertical step away from the mid-screen window comes before the corner check,
 * which acts on its result. The obstacles are looked up by name once, and one that is null or
 * inactive is passed over.
 */
#include "content/services/pinned_panel.h"

#include <cmath>

#include "flow/UIGame_promt.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace content {

eng::Vector2 ClearOfCorner(eng::Vector2 at, eng::Vector2 size, eng::Vector2 pivot, const eng::Rect& corner,
                           float margin) {
  const eng::Vector2 lo = at - eng::Vector2{size.x * pivot.x, size.y * pivot.y}, hi = lo + size;
  const eng::Vector2 cornerLo = corner.min() - eng::Vector2{margin, margin};
  const eng::Vector2 cornerHi = corner.max() + eng::Vector2{margin, margin};
  if (lo.x >= cornerHi.x || hi.x <= cornerLo.x || lo.y >= cornerHi.y || hi.y <= cornerLo.y) return at;
  // With the padded corner's right edge at 232 and bottom at 848, a panel spanning x 100 to 300
  // and y 900 to 1000 needs 132 to the right or 152 down, so it goes right, as it does on a tie.
  const float right = cornerHi.x - lo.x, down = hi.y - cornerLo.y;
  return right <= down ? eng::Vector2{at.x + right, at.y} : eng::Vector2{at.x, at.y - down};
}

float ClearingShift(float low, float high, float clearLow, float clearHigh, float margin, float height) {
  if (high <= clearLow - margin || low >= clearHigh + margin) return 0;
  const float up = clearHigh + margin - low, down = clearLow - margin - high;
  const bool upFits = high + up <= height, downFits = low + down >= 0;
  // A move that stays on the screen wins even if it is longer: a span of 10 to 110 against 50 to
  // 200 with margin 12 would go 72 down, to -62, or 202 up, so it goes up.
  if (upFits != downFits) return upFits ? up : down;
  return std::fabs(up) <= std::fabs(down) ? up : down;
}

void PinnedPanel::LateUpdate() {
  if (!target) {
    eng::Destroy(&gameObject());
    return;
  }
  eng::Camera* camera = eng::Camera::main();
  eng::RectTransform* rect = rect_.Of(*this);
  if (!camera || !rect || !canvas) return;
  const eng::Vector3 world = target->position() + target->rotation() * offset;
  const eng::Vector3 p = camera->WorldToScreenPoint(world);
  const float s = canvas->scaleFactor();
  const bool far = maxDistance > 0 && eng::Vec3::Distance(camera->transform().position(), world) > maxDistance;
  const bool shown = p.z > 0 && !far && target->gameObject().activeInHierarchy();
  // The panel is moved away, not deactivated, so this component keeps running and can bring it
  // back.
  if (!shown) {
    rect->SetAnchoredPosition({-1e5f, -1e5f});  // far off the screen
    return;
  }
  eng::Vector2 at{p.x / s, p.y / s};
  if (stepAsideFrom && stepAsideFrom->gameObject().activeInHierarchy()) {
    const eng::Rect r = stepAsideFrom->screenRect();
    // sizeDelta equals the panel's size only while its two anchors coincide, as Pin sets them.
    const eng::Vector2 size = rect->sizeDelta;
    const float left = at.x - rect->pivot.x * size.x, bottom = at.y - rect->pivot.y * size.y;
    if (left < (r.x + r.width) / s && left + size.x > r.x / s)
      at.y += ClearingShift(bottom, bottom + size.y, r.y / s, (r.y + r.height) / s, kClearance, canvas->size().y);
  }
  if (keepClearOf && keepClearOf->gameObject().activeInHierarchy()) {
    const eng::Rect r = keepClearOf->screenRect();
    at = ClearOfCorner(at, rect->sizeDelta, rect->pivot, {r.x / s, r.y / s, r.width / s, r.height / s}, kClearance);
  }
  rect->SetAnchoredPosition(at);
}

ScreenObstacles ScreenObstacles::Find() {
  ScreenObstacles found;
  if (eng::GameObject* map = eng::GameObject::Find("miniMap")) found.miniMap = map->GetComponent<eng::RectTransform>();
  if (eng::GameObject* holder = eng::GameObject::Find("UI_game_prompt"))
    if (auto* prompt = holder->GetComponent<game::UIGame_promt>(); prompt && prompt->prompt_window)
      found.promptWindow = prompt->prompt_window->GetComponent<eng::RectTransform>();
  return found;
}

// The panel must already have a RectTransform. Both anchors go to the bottom left so that an
// anchored position is a plain canvas coordinate, which LateUpdate relies on.
PinnedPanel& Pin(eng::GameObject& panel, eng::Canvas& canvas, eng::Transform& target, eng::Vector3 offset,
                 eng::Vector2 pivot, const ScreenObstacles& obstacles) {
  auto* p = panel.AddComponent<PinnedPanel>();
  p->target = &target;
  p->offset = offset;
  p->canvas = &canvas;
  p->keepClearOf = obstacles.miniMap;
  p->stepAsideFrom = obstacles.promptWindow;
  auto* rect = panel.GetComponent<eng::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = pivot;
  return *p;
}

}  // namespace content
