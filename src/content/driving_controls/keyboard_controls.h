#pragma once
// Desktop keys that work the on-screen controls: a key press and release
// call the control's own press and release handlers (a Button's click too,
// as a finger lifted over it), so a key does exactly what a finger does.
// A key acts only while its control is shown and interactable; a control
// hidden while its key is held is released. While a text field has the
// keyboard, keys press nothing.
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/input/key_code.h"
#include "platform/core/object.h"

namespace eng {
class PointerTarget;
}

namespace content {

class KeyboardControls : public eng::Component {
 public:
  // The keys of a modal dialog: read while the dialog holds the keyboard
  // (Input::SetModal), when no other control sees them.
  bool modal = false;

  // Up to two keys for one control (a letter and an arrow); no key binds nothing.
  void Bind(eng::PointerTarget* control, eng::KeyCode key, eng::KeyCode alternative = eng::KeyCode::None);

  void Update() override;
  void OnDisable() override;

 private:
  struct Binding {
    eng::Ref<eng::PointerTarget> control;
    std::array<eng::KeyCode, 2> keys;
    bool held = false;
  };
  static bool Usable(const eng::PointerTarget* control);
  static bool TextFieldFocused();
  // Whether test (held, or went down) holds for either key of the binding.
  static bool AnyKey(const Binding& b, bool (*test)(eng::KeyCode));
  static void Press(eng::PointerTarget& control);
  // `over`: let go normally (a Button clicks), not cut off by hiding it.
  static void Release(eng::PointerTarget& control, bool over);

  std::vector<Binding> bindings_;
};

}  // namespace content
