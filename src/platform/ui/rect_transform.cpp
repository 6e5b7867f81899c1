/*
 * Resolves anchors, pivot, size and the object's Transform into a Placement. placement() climbs
 * the parents recursively until it meets a canvas or runs out of UI parents, and PlaceIn then
 * applies one level at a time on the way back down. Nothing is cached, so each call repeats the
 * climb.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"

namespace eng {

// All four corners are needed because rotation can make any of them the extreme one.
Rect Placement::ScreenBounds() const {
  Vector2 c[4] = {toScreen.Apply(rect.min()), toScreen.Apply({rect.x + rect.width, rect.y}),
                  toScreen.Apply(rect.max()), toScreen.Apply({rect.x, rect.y + rect.height})};
  Vector2 lo = c[0], hi = c[0];
  for (const Vector2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3& p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  transform().SetLocalPosition({p.x, p.y, transform().localPosition().z});
}

void RectTransform::Anchor(Vector2 anchor, Vector2 size, Vector2 position) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  SetAnchoredPosition(position);
}

void RectTransform::Stretch(Vector2 min, Vector2 max, float left, float bottom, float right, float top) {
  anchorMin = min;
  anchorMax = max;
  pivot = {0.5f, 0.5f};
  // The margins become a size change plus a shift of the centre. In a parent 100 wide, left 10 and
  // right 30 give a size of 60 and an offset of -10, so the element spans 10 to 70.
  sizeDelta = {-(left + right), -(bottom + top)};
  SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

Placement RectTransform::PlaceIn(const Placement& parent) const {
  const Rect& pr = parent.rect;
  Vector2 lo = pr.min() + anchorMin * pr.size();
  Vector2 hi = pr.min() + anchorMax * pr.size();
  Vector2 size = hi - lo + sizeDelta;
  Vector2 origin = lo + (hi - lo) * pivot + anchoredPosition();

  // Rotation and scale as they act in the screen plane.
  const Transform& t = transform();
  Vector3 sx = t.localRotation() * Vector3(t.localScale().x, 0, 0);
  Vector3 sy = t.localRotation() * Vector3(0, t.localScale().y, 0);
  Affine2 local{{sx.x, sx.y}, {sy.x, sy.y}, origin};

  Placement out;
  out.toScreen = parent.toScreen * local;
  // Local space has its origin at the pivot, so a centred pivot with width 100 gives x from -50 to
  // 50.
  out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return out;
}

Placement RectTransform::placement() const {
  if (Canvas* c = GetComponent<Canvas>()) return c->rootPlacement();
  Transform* parent = transform().parent();
  // Only the direct parent is examined; one with neither a Canvas nor a RectTransform leads to the
  // bare screen below.
  if (parent) {
    GameObject& p = parent->gameObject();
    if (Canvas* c = p.GetComponent<Canvas>(); c && !p.GetComponent<RectTransform>())
      return PlaceIn(c->rootPlacement());
    if (RectTransform* r = p.GetComponent<RectTransform>()) return PlaceIn(r->placement());
  }
  // Not under a canvas: placed on the bare screen, one unit per pixel.
  Placement screen;
  screen.rect = {0, 0, float(Screen::width), float(Screen::height)};
  return PlaceIn(screen);
}

}  // namespace eng
