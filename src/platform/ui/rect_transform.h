#pragma once
// Placement of a UI element inside its parent's rectangle. The anchors are
// fractions of the parent rectangle; the pivot is a fraction of this one.
// The object's Transform supplies the rest: its local position is the
// anchored position (the pivot's offset from the anchor point, canvas
// units), its local scale scales about the pivot and its local rotation
// turns about it (only the part acting in the screen plane counts).
#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/ui/geometry.h"

namespace eng {

// Where an element ends up: `toScreen` maps its local space (origin at the
// pivot, canvas units) to screen pixels; `rect` is its rectangle there.
struct Placement {
  Affine2 toScreen;
  Rect rect;

  bool ContainsScreenPoint(Vector2 screen) const { return rect.Contains(toScreen.Inverse().Apply(screen)); }
  // Axis-aligned screen bounds of the rectangle.
  Rect ScreenBounds() const;
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};  // size beyond the anchors' span

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);  // keeps the local z

  // Fixed-size element at one anchor point.
  void Anchor(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});
  // Stretched between two anchors, inset by the given margins (canvas units).
  void Stretch(Vector2 min = {0, 0}, Vector2 max = {1, 1}, float left = 0, float bottom = 0,
               float right = 0, float top = 0);

  // This element placed in a parent with the given placement.
  Placement PlaceIn(const Placement& parent) const;
  // Placement worked out through the parents up to the canvas (headless too).
  Placement placement() const;
  // Rectangle in local space and on the screen (axis-aligned bounds).
  Rect rect() const { return placement().rect; }
  Rect screenRect() const { return placement().ScreenBounds(); }
  // Screen pixels to this element's local space.
  Vector2 ScreenToLocal(Vector2 screen) const { return placement().toScreen.Inverse().Apply(screen); }
};

}  // namespace eng
