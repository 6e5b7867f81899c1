#pragma once
// A control that fingers act on. The UI system gives each finger to at most
// one control: the one found above the top-most graphic where the finger
// came down. That control keeps the finger until it lifts, wherever it
// moves, so a finger that starts on a button never reaches the joystick.
#include "platform/core/component.h"
#include "platform/core/math/math.h"

namespace eng {

struct PointerEvent {
  int fingerId = 0;
  Vector2 position{0, 0};  // screen pixels, origin bottom left
  Vector2 delta{0, 0};     // movement this frame, pixels
  Vector2 pressPosition{0, 0};
  float scaleFactor = 1;   // screen pixels per canvas unit of the control's canvas
};

class PointerTarget : public Component {
 public:
  bool interactable = true;
  // A tap here keeps a text field's edit going (the keys of an on-screen keyboard).
  bool keepsTextFocus = false;

  // A finger came down on this control.
  virtual void OnPointerDown(const PointerEvent&) {}
  // Every frame while the finger is held (delta may be zero).
  virtual void OnPointerHeld(const PointerEvent&) {}
  // The finger lifted; `over` tells whether it was still over this control.
  // Also called with over = false when the control is hidden or disabled.
  virtual void OnPointerUp(const PointerEvent&, bool /*over*/) {}
  // Several fingers at once on one control (a button pressed by two)?
  virtual bool acceptsSeveralFingers() const { return false; }
};

}  // namespace eng
