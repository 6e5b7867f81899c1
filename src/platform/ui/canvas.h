#pragma once
// The root of a UI tree. The canvas is laid out at a reference resolution
// and scaled to the screen: the scale follows the width, the height, or a
// blend of the two by `matchWidthOrHeight` (0 width, 1 height), blended in
// log space so that doubling either side weighs the same.
#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/ui/rect_transform.h"

namespace eng {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.0f;
  int sortingOrder = 0;  // higher canvases draw on top and take touches first

  // Screen pixels per canvas unit for the current Screen size.
  float scaleFactor() const;
  // Size of the canvas in canvas units (the screen divided by the scale).
  Vector2 size() const;
  // The canvas as the root placement of its tree.
  Placement rootPlacement() const;
  uint64_t creationIndex() const { return creationIndex_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  uint64_t creationIndex_ = 0;
};

}  // namespace eng
