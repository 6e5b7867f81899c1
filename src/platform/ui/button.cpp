/*
 * Counts presses in pressCount_ and turns pointer events into callbacks, so that a lift without a
 * counted press does nothing.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/core/input/input.h"

namespace eng {
namespace {
void Fire(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable) return;
  ++pressCount_;
  Fire(onPress);
}

void Button::OnPointerUp(const PointerEvent&, bool over) {
  if (pressCount_ == 0) return;
  // Reset before the interactable check, so a button disabled mid-press forgets the press
  // silently.
  pressCount_ = 0;
  if (!interactable) return;
  Fire(onRelease);
  if (over) Fire(onClick);
}

void HoldButton::OnPointerDown(const PointerEvent&) {
  if (!interactable) return;
  if (pressCount_++ > 0) return;
  if (!inputButton.empty()) Input::SetVirtualButton(inputButton, true);
  Fire(onPress);
}

void HoldButton::OnPointerUp(const PointerEvent&, bool) {
  // With two fingers down the count goes 2, 1, 0 and only the last lift releases, even if
  // interactable has since been cleared.
  if (pressCount_ == 0 || --pressCount_ > 0) return;
  if (!inputButton.empty()) Input::SetVirtualButton(inputButton, false);
  Fire(onRelease);
}

// Hidden while held: let go, so nothing stays pressed.
void HoldButton::OnDisable() {
  if (pressCount_ == 0) return;
  // Makes the one call below the last lift, whatever the count was.
  pressCount_ = 1;
  OnPointerUp({}, false);
}

}  // namespace eng
