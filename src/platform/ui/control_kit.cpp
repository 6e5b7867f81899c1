/*
 * Turns finger positions (Joystick) and finger movement (TouchPad) into virtual input axes, which
 * keep their last value until the next Apply. Lifting the finger or disabling the control
 * therefore applies zero.
 */
#include "platform/ui/control_kit.h"

#include "platform/core/game_object.h"
#include "platform/core/input/input.h"

namespace eng {

// ---- joystick ----

void Joystick::Apply(Vector2 v) {
  if (glm::length(v) < deadZone) v = {0, 0};
  value_ = v;
  Input::SetVirtualAxis(horizontalAxis, v.x);
  Input::SetVirtualAxis(verticalAxis, v.y);
}

void Joystick::OnPointerDown(const PointerEvent& e) { OnPointerHeld(e); }

void Joystick::OnPointerHeld(const PointerEvent& e) {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || !interactable) return;
  Placement p = rt->placement();
  Vector2 offset = p.toScreen.Inverse().Apply(e.position) - p.rect.center();
  float r = radius > 0 ? radius : p.rect.width * 0.5f;
  if (r <= 0) return;
  Vector2 v = offset / r;
  float len = glm::length(v);
  // With radius 100, an offset of (150, 0) gives 1.5 and is cut to length 1, so the knob stops at
  // 100.
  if (len > 1) v /= len;
  Apply(v);
  // Apply zeroes its own copy of v, so the knob still follows the finger inside the dead zone.
  if (RectTransform* h = handle.get()) h->SetAnchoredPosition(v * r);
}

void Joystick::OnPointerUp(const PointerEvent&, bool) {
  Apply({0, 0});
  if (RectTransform* h = handle.get()) h->SetAnchoredPosition({0, 0});
}

void Joystick::OnDisable() { OnPointerUp({}, false); }

// ---- touch pad ----

void TouchPad::Apply(Vector2 v) {
  value_ = v;
  Input::SetVirtualAxis(horizontalAxis, v.x);
  Input::SetVirtualAxis(verticalAxis, v.y);
}

void TouchPad::OnPointerDown(const PointerEvent&) { Apply({0, 0}); }

void TouchPad::OnPointerHeld(const PointerEvent& e) {
  if (!interactable) return;
  // A 20 pixel move at scale 2 is 10 canvas units, or 1.0 at sensitivity 0.1; the result is not
  // clamped.
  Apply(e.delta / std::max(1e-6f, e.scaleFactor) * sensitivity);
}

void TouchPad::OnPointerUp(const PointerEvent&, bool) { Apply({0, 0}); }
void TouchPad::OnDisable() { Apply({0, 0}); }

}  // namespace eng
