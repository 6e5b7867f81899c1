/*
 * Builds a touch keyboard out of ordinary buttons and routes their taps. Build creates the keys
 * once, Relabel writes the current layout's letters on them, and Show and Hide only toggle the
 * panel and the target field. Letters, digits and space are sent as typed text through
 * InputEvents, while backspace and OK act directly on target_. LateUpdate closes the panel when
 * the target is gone or no longer focused.
 */
#include "platform/ui/screen_keyboard.h"

#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"

namespace eng {
namespace {

ScreenKeyboard* g_current = nullptr;

// Letter rows of each layout (the digits row is shared).
constexpr std::string_view kLatin[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr std::string_view kCyrillic[] = {"йцукенгшщзх", "фывапролджэ", "ячсмитьбю"};
constexpr std::string_view kDigits = "1234567890";
constexpr int kRows = 5;  // digits, three letter rows, the bottom row
constexpr Color kKeyFill{0.9f, 0.91f, 0.94f, 0.95f};
constexpr Color kActionFill{0.6f, 0.64f, 0.72f, 0.95f};
constexpr Color kKeyText{0.1f, 0.1f, 0.14f, 1};

// The n-th character of a UTF-8 row.
std::string Letter(std::string_view row, int n) {
  static std::vector<uint32_t> cps;
  DecodeUtf8(row, cps);
  std::string out;
  // An index past the end of the row gives an empty string, which Relabel uses to hide the spare
  // key.
  if (n < int(cps.size())) AppendUtf8(cps[n], out);
  return out;
}

int LetterCount(std::string_view row) {
  int n = 0;
  // Counts the bytes that begin a character, since each Cyrillic letter takes two bytes in UTF-8.
  for (unsigned char c : row) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

ScreenKeyboard* ScreenKeyboard::Current() { return g_current; }

void ScreenKeyboard::Awake() { g_current = this; }

void ScreenKeyboard::OnDestroy() {
  // Another keyboard may have registered since, and its registration must survive this one's
  // destruction.
  if (g_current == this) g_current = nullptr;
}

namespace {

// One key: a rounded button in row `row` (0 at the top) from `x` to `x + w`,
// in fractions of the keyboard's width.
Text& Key(GameObject& board, float x, float w, int row, std::string_view label, Color fill,
                 std::function<void()> onClick) {
  GameObject* go = GameObject::Create("key", &board.transform());
  // Anchors run upwards while rows count downwards: row 1 of 5 spans 0.6 to 0.8 of the height.
  const float top = 1 - float(row) / kRows, bottom = 1 - float(row + 1) / kRows;
  go->AddComponent<RectTransform>()->Stretch({x, bottom}, {x + w, top}, 4, 4, 4, 4);
  auto* image = go->AddComponent<Image>();
  image->SetSprite(SpriteLibrary::Get("rounded_small"));
  image->color = fill;
  auto* button = go->AddComponent<Button>();
  // Without this, tapping a key would end the edit it is meant to type into.
  button->keepsTextFocus = true;
  button->onClick = std::move(onClick);
  GameObject* text = GameObject::Create("label", &go->transform());
  text->AddComponent<RectTransform>()->Stretch();
  auto* t = text->AddComponent<Text>();
  t->SetText(label);
  t->SetFontSize(40);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->settings.wrap = false;
  t->color = kKeyText;
  return *t;
}

}  // namespace

void ScreenKeyboard::Build() {
  GameObject* panel = GameObject::Create("keys", &transform());
  panel->AddComponent<RectTransform>()->Stretch();
  panel->AddComponent<Image>()->color = {0.12f, 0.13f, 0.17f, 0.92f};
  panel_ = panel;
  GameObject& board = *panel;
  // The longest letter row has 11 characters, so one key is an eleventh of the width. The ten
  // digits start half a key in to sit centred, and the bottom row's 1.5, 6, 1.5 and 2 keys add up
  // to 11.
  const float key = 1.0f / 11;
  for (int i = 0; i < LetterCount(kDigits); ++i) {
    const std::string d = Letter(kDigits, i);
    Key(board, (i + 0.5f) * key, key, 0, d, kKeyFill, [this, d] {
      InputEvents().Text(d);
    });
  }
  int letter = 0;
  for (int row = 0; row < 3; ++row) {
    // Rows as long as the longer layout's, centred.
    const int n = std::max(LetterCount(kLatin[row]), LetterCount(kCyrillic[row]));
    const float left = (1 - n * key) / 2;
    for (int i = 0; i < n; ++i, ++letter) {
      // A copy for the lambda to capture, as letter keeps counting across all rows. The index must
      // match the order of letterLabels_ and the row walk in Type.
      const int index = letter;
      letterLabels_.emplace_back(&Key(board, left + i * key, key, row + 1, "", kKeyFill, [this, index] { Type(index); }));
    }
  }
  switchLabel_ = &Key(board, 0, 1.5f * key, 4, "", kActionFill, [this] { SwitchLayout(); });
  Key(board, 1.5f * key, 6 * key, 4, " ", kKeyFill, [] { InputEvents().Text(" "); });
  Key(board, 7.5f * key, 1.5f * key, 4, "⌫", kActionFill, [this] {
    if (InputField* f = target_.get()) f->Backspace();
  });
  Key(board, 9 * key, 2 * key, 4, "OK", kActionFill, [this] {
    // Unfocus comes before Hide because Hide clears target_.
    if (InputField* f = target_.get()) f->Unfocus();
    Hide();
  });
  // The letter keys were created with blank labels, so this must run after all of them are in
  // letterLabels_.
  Relabel();
  board.SetActive(false);
}

bool ScreenKeyboard::shown() const { return panel_ && panel_->activeSelf(); }

// Finds the row by subtracting row lengths, using the longer layout's count as Build does. Index
// 12 passes the 11 keys of the first row and becomes 1 in the second, an "s" in Latin. Index 10
// has no Latin letter and types nothing.
void ScreenKeyboard::Type(int letter) {
  const std::string_view* rows = layout == Layout::Latin ? kLatin : kCyrillic;
  for (int row = 0; row < 3; ++row) {
    const int n = std::max(LetterCount(kLatin[row]), LetterCount(kCyrillic[row]));
    if (letter < n) {
      if (letter < LetterCount(rows[row])) InputEvents().Text(Letter(rows[row], letter));
      return;
    }
    letter -= n;
  }
}

void ScreenKeyboard::Relabel() {
  const std::string_view* rows = layout == Layout::Latin ? kLatin : kCyrillic;
  size_t k = 0;
  for (int row = 0; row < 3; ++row) {
    const int n = std::max(LetterCount(kLatin[row]), LetterCount(kCyrillic[row]));
    for (int i = 0; i < n && k < letterLabels_.size(); ++i, ++k)
      if (Text* t = letterLabels_[k].get()) {
        // A row shorter in this layout leaves its last keys out.
        const std::string letter = Letter(rows[row], i);
        t->SetText(letter);
        // The label's parent is the key itself, so the whole button disappears, not just its text.
        t->transform().parent()->gameObject().SetActive(!letter.empty());
      }
  }
  // The switch key names the layout it leads to, not the current one.
  if (Text* t = switchLabel_.get()) t->SetText(layout == Layout::Latin ? "РУС" : "ENG");
}

void ScreenKeyboard::SwitchLayout() {
  layout = layout == Layout::Latin ? Layout::Cyrillic : Layout::Latin;
  Relabel();
}

// With the panel already open, this only moves the target to the new field.
void ScreenKeyboard::Show(InputField& field) {
  target_ = &field;
  if (panel_ && !panel_->activeSelf()) panel_->SetActive(true);
}

void ScreenKeyboard::Hide() {
  target_.Reset();
  if (panel_ && panel_->activeSelf()) panel_->SetActive(false);
}

void ScreenKeyboard::LateUpdate() {
  if (!shown()) return;
  InputField* f = target_.get();
  if (!f || !f->isFocused()) Hide();
}

}  // namespace eng
