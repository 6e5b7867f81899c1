#include "platform/ui/input_field.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/time.h"
#include "platform/ui/screen_keyboard.h"
#include "platform/ui/ui_system.h"

namespace eng {
namespace {

// Byte offset of the n-th character.
size_t ByteOf(const std::string& s, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && (uint8_t(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

int Length(std::string_view s) {
  int n = 0;
  for (char c : s) n += (uint8_t(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

void InputField::SetText(std::string_view t) {
  text_.clear();
  Insert(t);  // applies the limit
  caret_ = Length(text_);
  changed_ = true;
}

void InputField::Insert(std::string_view utf8) {
  static std::vector<uint32_t> cps;
  DecodeUtf8(utf8, cps);
  std::string add;
  int room = characterLimit > 0 ? characterLimit - Length(text_) : int(cps.size());
  for (uint32_t cp : cps) {
    if (room <= 0) break;
    if (cp < 0x20 || cp == 0x7F) continue;  // control characters are not text
    AppendUtf8(cp, add);
    --room;
  }
  if (add.empty()) return;
  text_.insert(ByteOf(text_, caret_), add);
  caret_ += Length(add);
  changed_ = true;
}

void InputField::Erase(int from, int count) {
  if (count <= 0 || from < 0) return;
  size_t a = ByteOf(text_, from), b = ByteOf(text_, from + count);
  text_.erase(a, b - a);
  changed_ = true;
}

void InputField::Backspace() {
  if (caret_ <= 0) return;
  Erase(--caret_, 1);
  Changed();
}

void InputField::Changed() {
  if (onValueChanged) onValueChanged(text_);
}

void InputField::Focus() {
  if (focused_ || !interactable) return;
  focused_ = true;
  caret_ = Length(text_);
  changed_ = true;
  TouchScreenKeyboard::visible = true;
  Engine::Get().System<UISystem>().SetFocused(this);
}

void InputField::Unfocus() {
  if (!focused_) return;
  focused_ = false;
  TouchScreenKeyboard::visible = false;
  if (Engine::Exists())
    if (UISystem* ui = Engine::Get().FindSystem<UISystem>(); ui && ui->focusedField() == this) ui->SetFocused(nullptr);
  if (onEndEdit) onEndEdit(text_);
}

void InputField::OnPointerDown(const PointerEvent&) {
  Focus();
  if (!TouchScreenKeyboard::systemKeyboard)
    if (ScreenKeyboard* keyboard = ScreenKeyboard::Current()) keyboard->Show(*this);
}

void InputField::ProcessKeys() {
  if (!focused_) return;
  const int caretBefore = caret_;
  int length = Length(text_);
  if (!InputEvents::TypedText().empty()) Insert(InputEvents::TypedText());
  if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) Erase(--caret_, 1);
  if (Input::GetKeyDown(KeyCode::Delete) && caret_ < length) Erase(caret_, 1);
  if (Input::GetKeyDown(KeyCode::LeftArrow) && caret_ > 0) --caret_;
  if (Input::GetKeyDown(KeyCode::RightArrow) && caret_ < Length(text_)) ++caret_;
  if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
  if (Input::GetKeyDown(KeyCode::End)) caret_ = Length(text_);
  if (caret_ != caretBefore) changed_ = true;
  if (changed_) Changed();
  if (Input::GetKeyDown(KeyCode::Return)) Unfocus();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  Text* shown = textComponent.get();
  if (!shown) return;
  // The caret blinks where it stands while focused; the label is set only
  // when the text, the caret or the blink changed.
  const bool caretOn = focused_ && std::fmod(Time::unscaledTime, 1.0) < 0.5;
  if (changed_ || caretOn != caretShown_) {
    if (changed_) ScrollToCaret(*shown);
    shown_.assign(text_);
    if (caretOn) shown_.insert(ByteOf(text_, caret_), "|");
    shown->SetText(shown_);
    changed_ = false;
    caretShown_ = caretOn;
  }
  if (Text* ph = placeholder.get()) ph->gameObject().SetActive(text_.empty() && !focused_);
}

// A text wider than the label scrolls so that the caret stays in view, and
// no further than needed: the end of the text stays at the right edge while
// the caret is there, and a text that fits is not scrolled. The label is
// clipped to its rectangle.
void InputField::ScrollToCaret(Text& shown) {
  shown.clip = true;
  const float view = shown.rectTransform().rect().width;
  const float caretWidth = shown.Measure("|");
  const float full = shown.Measure(text_) + caretWidth;
  const float at = shown.Measure(std::string_view(text_).substr(0, ByteOf(text_, caret_)));
  float scroll = std::min(shown.scroll, at);
  scroll = std::max(scroll, at + caretWidth - view);
  scroll = std::clamp(scroll, 0.0f, std::max(0.0f, full - view));
  shown.scroll = scroll;
}

void InputField::OnDisable() { Unfocus(); }

}  // namespace eng
