#pragma once
// A push button. onPress fires when a finger comes down on it, onRelease
// when that finger lifts (wherever), and onClick when it lifts while still
// over the button. Nothing fires while it is not interactable.
#include <functional>

#include "platform/ui/selectable.h"

namespace eng {

class Button : public Selectable {
 public:
  std::function<void()> onClick, onPress, onRelease;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
};

// A button held down to act: one call when pressed, one when let go. Two
// fingers on it count as one hold. It can also hold a named input button
// (Input::GetButton) while pressed.
class HoldButton : public Selectable {
 public:
  std::function<void()> onPress, onRelease;
  std::string inputButton;  // empty: none

  bool acceptsSeveralFingers() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
  void OnDisable() override;
};

}  // namespace eng
