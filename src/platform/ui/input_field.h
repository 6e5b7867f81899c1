#pragma once
// A one-line text field, clipped to its label and scrolled to keep the
// caret in view. A tap focuses it and asks for the on-screen
// keyboard; while focused it takes the frame's typed text
// (InputEvents::TypedText), Backspace, Delete, the arrow keys, Home and End,
// and Return ends the edit. A tap elsewhere ends it too. Where the system
// has no on-screen keyboard, a tap opens the game's own (ScreenKeyboard).
#include <functional>
#include <string>

#include "platform/core/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace eng {

// Whether a text field wants the on-screen keyboard (the window starts and
// stops text input from it).
struct TouchScreenKeyboard {
  static inline bool visible = false;
  // The system shows a keyboard of its own (set by the window).
  static inline bool systemKeyboard = false;
};

class InputField : public Selectable {
 public:
  int characterLimit = 0;  // in characters; 0 = none
  Ref<Text> textComponent;  // shows the text
  Ref<Text> placeholder;    // shown while the text is empty
  Color caretColor{1, 1, 1, 1};
  std::function<void(const std::string&)> onValueChanged, onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string_view t);  // trims to the limit; caret to the end
  int caretPosition() const { return caret_; }  // in characters
  bool isFocused() const { return focused_; }
  void Focus();
  void Unfocus();  // ends the edit
  void Backspace();  // erases the character before the caret

  void OnPointerDown(const PointerEvent& e) override;
  // Typing and keys of this frame (called by the UI system while focused).
  void ProcessKeys();
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Insert(std::string_view utf8);
  void Erase(int from, int count);
  void Changed();
  void ScrollToCaret(Text& shown);
  std::string text_;
  std::string shown_;  // the text with the caret, as last handed to the label
  int caret_ = 0;
  bool focused_ = false;
  bool changed_ = true;  // text or caret moved since the label was last set
  bool caretShown_ = false;
};

}  // namespace eng
