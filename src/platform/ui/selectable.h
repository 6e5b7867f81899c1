#pragma once
// Shared look of pressable controls: tints the target graphic while held and
// greys it out when not interactable.
#include "platform/core/object.h"
#include "platform/render/color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_target.h"

namespace eng {

struct ColorBlock {
  Color normal = Color::White();
  Color pressed{0.75f, 0.75f, 0.78f, 1};
  Color disabled{0.7f, 0.7f, 0.7f, 0.5f};
};

class Selectable : public PointerTarget {
 public:
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // defaults to the graphic on this object

  bool isPressed() const { return pressCount_ > 0; }
  void LateUpdate() override;  // applies the tint
  void Start() override;

 protected:
  int pressCount_ = 0;
};

}  // namespace eng
