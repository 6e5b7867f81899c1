#include "content/driving_controls/keyboard_controls.h"

#include "platform/core/engine.h"
#include "platform/core/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_system.h"

namespace content {

using eng::Input;
using eng::KeyCode;

void KeyboardControls::Bind(eng::PointerTarget* control, KeyCode key, KeyCode alternative) {
  if (key == KeyCode::None) return;
  bindings_.push_back({control, {key, alternative}});
}

bool KeyboardControls::Usable(const eng::PointerTarget* control) {
  return control && control->isActiveAndEnabled() && control->interactable;
}

void KeyboardControls::Press(eng::PointerTarget& control) {
  if (auto* hold = dynamic_cast<eng::HoldButton*>(&control)) {
    if (hold->onPress) hold->onPress();
  } else if (auto* button = dynamic_cast<eng::Button*>(&control)) {
    if (button->onPress) button->onPress();
  }
}

void KeyboardControls::Release(eng::PointerTarget& control, bool over) {
  if (auto* hold = dynamic_cast<eng::HoldButton*>(&control)) {
    if (hold->onRelease) hold->onRelease();
  } else if (auto* button = dynamic_cast<eng::Button*>(&control)) {
    if (button->onRelease) button->onRelease();
    if (over && button->onClick) button->onClick();
  }
}

void KeyboardControls::Update() {
  // Releases first, then presses: rolling from one steering key to the other
  // in one frame must end on the new key's value, not on the old key's 0.
  for (Binding& b : bindings_) {
    if (!b.held) continue;
    eng::PointerTarget* control = b.control;
    const bool usable = Usable(control);
    if (!AnyKey(b, modal ? Input::ModalKey : Input::GetKey) || !usable) {
      b.held = false;
      if (control) Release(*control, usable);
    }
  }
  // Keys typed into a text field press nothing; Return has ended the edit
  // by now, so it still confirms.
  if (TextFieldFocused()) return;
  for (Binding& b : bindings_) {
    if (!b.held && AnyKey(b, modal ? Input::ModalKeyDown : Input::GetKeyDown) && Usable(b.control)) {
      b.held = true;
      Press(*b.control);
    }
  }
}

bool KeyboardControls::TextFieldFocused() {
  const eng::UISystem* ui = eng::Engine::Get().FindSystem<eng::UISystem>();
  return ui && ui->focusedField();
}

bool KeyboardControls::AnyKey(const Binding& b, bool (*test)(KeyCode)) {
  for (KeyCode k : b.keys)
    if (k != KeyCode::None && test(k)) return true;
  return false;
}

void KeyboardControls::OnDisable() {
  for (Binding& b : bindings_) {
    if (!b.held) continue;
    b.held = false;
    if (eng::PointerTarget* control = b.control) Release(*control, false);
  }
}

}  // namespace content
