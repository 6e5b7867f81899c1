#pragma once
// A screen-space panel held over a point of the world: each frame it moves
// to where the main camera sees `target` (plus `offset`), and hides while the
// point is behind the camera, farther than `maxDistance` (when set) or its
// target is inactive. It keeps clear of one screen element in the top left
// corner (the mini-map) while that shows, and stands above or below one in
// the middle of the screen (the hint prompt's window) while that shows. It
// goes when its target goes.
#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"
#include "platform/core/sibling.h"
#include "platform/ui/geometry.h"

namespace eng {
class Canvas;
class GameObject;
class RectTransform;
class Transform;
}  // namespace eng

namespace content {

// Where a panel of `size` with its `pivot` held at `at` goes so as not to
// cover `corner`, an element in the screen's top left corner (canvas units,
// y up): where it is when they do not overlap, else moved the shorter way
// out, to the right of the element or below it, `margin` clear of it.
eng::Vector2 ClearOfCorner(eng::Vector2 at, eng::Vector2 size, eng::Vector2 pivot, const eng::Rect& corner,
                           float margin);

// How far to move a span [low, high] up (positive) or down so that it
// clears [clearLow, clearHigh] by `margin`: 0 when they do not meet; else
// the shorter of the two moves that keep it inside [0, height], or the
// shorter move when neither does.
float ClearingShift(float low, float high, float clearLow, float clearHigh, float margin, float height);

class PinnedPanel : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;
  eng::Vector3 offset{0, 0, 0};
  eng::Ref<eng::Canvas> canvas;  // for its scale
  float maxDistance = 0;         // metres from the camera; 0 for any
  eng::Ref<eng::RectTransform> keepClearOf;    // a top-left element not to cover while it shows
  eng::Ref<eng::RectTransform> stepAsideFrom;  // a mid-screen element to stand above or below while it shows

  static constexpr float kClearance = 12;  // canvas units between the panel and that element

  void LateUpdate() override;

 private:
  eng::Sibling<eng::RectTransform> rect_;
};

// The game screen's elements that panels pinned over the world keep out of
// the way of: the mini-map in the top left corner and the hint prompt's
// window in the middle, found by name; null in scenes without them.
struct ScreenObstacles {
  eng::Ref<eng::RectTransform> miniMap, promptWindow;

  static ScreenObstacles Find();
};

// Adds a PinnedPanel to `panel` (anchored at the canvas's bottom left)
// holding its `pivot` over the point `offset` from `target`, clear of
// `obstacles`.
PinnedPanel& Pin(eng::GameObject& panel, eng::Canvas& canvas, eng::Transform& target, eng::Vector3 offset,
                 eng::Vector2 pivot, const ScreenObstacles& obstacles);

}  // namespace content
