// The game's own on-screen keyboard: a tap on a field opens it, its keys type
// both alphabets and digits into the field without ending the edit, and done
// ends it.
#include "platform/ui/screen_keyboard.h"

#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

class ScreenKeyboardTest : public UITest {
 protected:
  // Key centres on a full-width keyboard 400 units tall along the bottom of
  // the 1920 x 1080 canvas: eleven key widths across, five rows.
  static Vector2 KeyAt(float keys, int row) { return {keys * 1920.0f / 11, 400 - (row + 0.5f) * 80}; }
  void Tap(Vector2 p) {
    Began(0, p);
    Frame();
    Ended(0, p);
    Frame();
  }
};

TEST_F(ScreenKeyboardTest, ATapOnTheFieldOpensItAndItsKeysTypeWithoutEndingTheEdit) {
  RectTransform* rt = Element("name", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 80});
  rt->gameObject().AddComponent<Image>();
  InputField* field = rt->gameObject().AddComponent<InputField>();
  auto* keyboard = Element("keyboard", {0, 0}, {1, 0}, {0, 400}, {0, 200})->gameObject().AddComponent<ScreenKeyboard>();
  keyboard->Build();
  Frame();
  EXPECT_FALSE(keyboard->shown());

  Tap({960, 540});
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(keyboard->shown());
  EXPECT_EQ(keyboard->target(), field);

  struct Step {
    const char* what;
    Vector2 at;
    const char* text;
  };
  const Step steps[] = {
      {"q", KeyAt(0.5f, 1), "q"},
      {"switch to Cyrillic", KeyAt(0.75f, 4), "q"},
      {"й", KeyAt(0.5f, 1), "qй"},
      {"ю, the last of the bottom letter row", KeyAt(9.5f, 3), "qйю"},
      {"1", KeyAt(1, 0), "qйю1"},
      {"space", KeyAt(4.5f, 4), "qйю1 "},
      {"backspace", KeyAt(8.25f, 4), "qйю1"},
      {"switch back", KeyAt(0.75f, 4), "qйю1"},
      {"z", KeyAt(1.5f, 3), "qйю1z"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Tap(s.at);
    EXPECT_EQ(field->text(), s.text);
    EXPECT_TRUE(field->isFocused()) << "a key keeps the edit going";
    EXPECT_TRUE(keyboard->shown());
  }
  std::string ended;
  field->onEndEdit = [&](const std::string& t) { ended = t; };
  Tap(KeyAt(10, 4));  // done
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "qйю1z");
  EXPECT_FALSE(keyboard->shown());
}

TEST_F(ScreenKeyboardTest, ATapElsewhereEndsTheEditAndTheKeyboardGoes) {
  RectTransform* rt = Element("name", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 80});
  rt->gameObject().AddComponent<Image>();
  InputField* field = rt->gameObject().AddComponent<InputField>();
  auto* keyboard = Element("keyboard", {0, 0}, {1, 0}, {0, 400}, {0, 200})->gameObject().AddComponent<ScreenKeyboard>();
  keyboard->layout = ScreenKeyboard::Layout::Cyrillic;  // the menu's language
  keyboard->Build();
  Tap({960, 540});
  Tap(KeyAt(0.5f, 1));
  EXPECT_EQ(field->text(), "й");
  Tap({960, 900});
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(keyboard->shown());
}

}  // namespace
