#pragma once
// The on-screen control kit for touch play.
#include <string>

#include "platform/core/object.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/rect_transform.h"

namespace eng {

// A virtual stick: the finger's offset from the centre of the control, over
// `radius` (canvas units; 0 = half the control's width), clamped to a unit
// circle, goes to two axes in -1..1. Back to 0 when the finger lifts.
class Joystick : public PointerTarget {
 public:
  std::string horizontalAxis = "HorizontalJoystick";
  std::string verticalAxis = "VerticalJoystick";
  float radius = 0;
  float deadZone = 0.05f;     // values below this magnitude read as 0
  Ref<RectTransform> handle;  // the knob, moved with the finger

  Vector2 value() const { return value_; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerHeld(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
  void OnDisable() override;

 private:
  void Apply(Vector2 v);
  Vector2 value_{0, 0};
};

// A drag area: the finger's movement this frame, in canvas units times
// `sensitivity`, goes to two axes; 0 while the finger rests or is lifted.
class TouchPad : public PointerTarget {
 public:
  std::string horizontalAxis = "Camera X";
  std::string verticalAxis = "Camera Y";
  float sensitivity = 0.1f;

  Vector2 value() const { return value_; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerHeld(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
  void OnDisable() override;

 private:
  void Apply(Vector2 v);
  Vector2 value_{0, 0};
};

}  // namespace eng
