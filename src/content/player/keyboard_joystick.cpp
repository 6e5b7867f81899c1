/*
 * Feeds WASD and the arrow keys into a joystick's virtual axes and moves its knob to match.
 * OnDisable zeroes the axes if keys were still held, so none stays pushed.
 */
#include "content/player/keyboard_joystick.h"

#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/ui/control_kit.h"
#include "platform/ui/rect_transform.h"

namespace content {
using eng::Input;
using eng::KeyCode;

namespace {
float KeyAxis(KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) {
  // Yields -1, 0 or 1. Both keys of one side count once, and opposite sides cancel to 0.
  return float(Input::GetKey(plus) || Input::GetKey(plusAlt)) - float(Input::GetKey(minus) || Input::GetKey(minusAlt));
}
}  // namespace

void KeyboardJoystick::Update() {
  eng::Joystick* stick = stick_.Of(*this);
  if (!stick || !stick->interactable) return;
  const float x = KeyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
  const float y = KeyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
  const bool held = x != 0 || y != 0;
  // Write on every held frame and once on letting go, never otherwise, so
  // the axes stay the finger's when no key is used.
  if (held || keysHeld_) Apply(*stick, x, y);
  keysHeld_ = held;
}

void KeyboardJoystick::OnDisable() {
  if (!keysHeld_) return;
  if (auto* stick = GetComponent<eng::Joystick>()) Apply(*stick, 0, 0);
  keysHeld_ = false;
}

void KeyboardJoystick::Apply(eng::Joystick& stick, float x, float y) {
  Input::SetVirtualAxis(stick.horizontalAxis, x);
  Input::SetVirtualAxis(stick.verticalAxis, y);
  auto* base = stick.GetComponent<eng::RectTransform>();
  if (eng::RectTransform* knob = stick.handle.get(); knob && base) {
    // Without a set radius, half the base's width serves: 320 gives 160, and a knob travel of 112.
    // Diagonally that is about 158, still inside the base.
    const float r = stick.radius > 0 ? stick.radius : base->sizeDelta.x * 0.5f;
    knob->SetAnchoredPosition(eng::Vector2{x, y} * (r * 0.7f));
  }
}

}  // namespace content
