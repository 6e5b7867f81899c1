#pragma once
// Something drawn on a canvas. Graphics draw in hierarchy order (parents
// before children, siblings in order), so later ones are on top; touches go
// to the top-most graphic under the finger whose `raycastTarget` is set. A
// fully transparent graphic draws nothing but still takes touches.
#include "platform/core/component.h"
#include "platform/render/color.h"
#include "platform/ui/rect_transform.h"

namespace eng {

class DrawList;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Colour multiplied in by a control on the same object (pressed tint).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  Color drawColor() const { return color * tint_; }

  RectTransform& rectTransform() const;
  // Appends this graphic's triangles for its placement.
  virtual void Build(DrawList& out, const Placement& where) = 0;

 private:
  Color tint_ = Color::White();
};

}  // namespace eng
