#pragma once
// A horizontal slider with a value in minValue..maxValue (0..1 by default).
// Dragging sets the value from the finger's position along the bar; the fill
// and handle children, when set, follow the value.
#include <functional>

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace eng {

class Slider : public Selectable {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  std::function<void(float)> onValueChanged;
  Ref<RectTransform> fillRect;    // stretched from the left to the value
  Ref<RectTransform> handleRect;  // anchored at the value

  float value() const { return value_; }
  float normalizedValue() const;
  void SetValue(float v);  // clamps; calls onValueChanged when it changes
  void SetValueWithoutNotify(float v);

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerHeld(const PointerEvent& e) override;
  void LateUpdate() override;

 private:
  void SetFromPointer(Vector2 screen);
  float Clamp(float v) const;
  float value_ = 0;
};

}  // namespace eng
