#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

using namespace eng;

// A slider 400 wide centred at (960, 540): a finger sets the value from its
// place along the bar, clamped at the ends, and each change is reported.
TEST_F(UITest, SliderFollowsTheFingerAndReportsChanges) {
  RectTransform* rt = Element("slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40});
  rt->gameObject().AddComponent<Image>();
  Slider* slider = rt->gameObject().AddComponent<Slider>();
  RectTransform* fill = Element("fill", {0, 0}, {0, 1}, {0, 0}, {0, 0}, &rt->gameObject());
  slider->fillRect = fill;
  std::vector<float> reported;
  slider->onValueChanged = [&](float v) { reported.push_back(v); };

  Began(0, {860, 540});
  Frame();
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  Moved(0, {1260, 545});
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "clamped past the end";
  Frame();  // no movement, no report
  Ended(0, {1260, 545});
  Frame();
  EXPECT_EQ(reported, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);

  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  slider->SetValueWithoutNotify(-5);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_EQ(reported.size(), 3u);
}

// A tap focuses the field and asks for the keyboard; typed text goes in at
// the caret up to the limit, Backspace removes a character (not a byte),
// Return ends the edit.
TEST_F(UITest, InputFieldTakesTypedTextUpToItsLimit) {
  RectTransform* rt = Element("name", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 80});
  rt->gameObject().AddComponent<Image>();
  InputField* field = rt->gameObject().AddComponent<InputField>();
  field->characterLimit = 6;
  std::string ended;
  field->onEndEdit = [&](const std::string& s) { ended = s; };

  Push([](InputEvents& e) { e.Text("ignored"); });
  Frame();
  EXPECT_EQ(field->text(), "") << "not focused yet";
  Began(0, {960, 540});
  Frame();
  Ended(0, {960, 540});
  Frame();
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(TouchScreenKeyboard::visible);

  struct Step {
    const char* typed;
    KeyCode key;
    const char* want;
    int caret;
  };
  const Step steps[] = {
      {"Иван", KeyCode::None, "Иван", 4},
      {"ушка", KeyCode::None, "Ивануш", 6},  // limit 6
      {"", KeyCode::Backspace, "Ивану", 5},
      {"", KeyCode::LeftArrow, "Ивану", 4},
      {"", KeyCode::Backspace, "Ивау", 3},
      {"н", KeyCode::None, "Ивану", 4},
      {"", KeyCode::End, "Ивану", 5},
  };
  for (const Step& s : steps) {
    std::string typed = s.typed;
    KeyCode key = s.key;
    Push([typed, key](InputEvents& e) {
      if (!typed.empty()) e.Text(typed);
      if (key != KeyCode::None) e.KeyDown(key);
    });
    Frame();
    if (key != KeyCode::None) Push([key](InputEvents& e) { e.KeyUp(key); });
    EXPECT_EQ(field->text(), s.want) << "after " << s.typed;
    EXPECT_EQ(field->caretPosition(), s.caret) << "after " << s.typed;
  }
  Push([](InputEvents& e) { e.KeyDown(KeyCode::Return); });
  Frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(TouchScreenKeyboard::visible);
  EXPECT_EQ(ended, "Ивану");

  // A tap elsewhere ends an edit too.
  Began(1, {960, 540});
  Frame();
  Ended(1, {960, 540});
  Frame();
  ASSERT_TRUE(field->isFocused());
  Began(2, {100, 100});
  Frame();
  EXPECT_FALSE(field->isFocused());
}

// A name wider than the field: the label scrolls to keep the caret in view
// (no further than needed, back to the start on Home, back to none once the
// name fits again) and nothing is drawn outside the field.
TEST_F(UITest, ALongNameScrollsToTheCaretAndIsClippedToTheField) {
  RectTransform* rt = Element("name", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 80});
  InputField* field = rt->gameObject().AddComponent<InputField>();
  RectTransform* shownRt = Element("text", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &rt->gameObject());
  auto* shown = shownRt->gameObject().AddComponent<Text>();
  shown->SetFontSize(50);
  shown->SetAlignment(TextAnchor::MiddleLeft);
  shown->settings.wrap = false;
  field->textComponent = shown;
  field->Focus();
  const std::string name = "Александра Константиновна";
  const float view = 400, caret = shown->Measure("|");
  ASSERT_GT(shown->Measure(name), 1.5f * view) << "the name is wider than the field";

  // Where the caret stands in the field (0 = its left edge), from the text before it.
  auto caretAt = [&](int characters) {
    std::string before;
    std::vector<uint32_t> cps;
    DecodeUtf8(name, cps);
    for (int i = 0; i < characters; ++i) AppendUtf8(cps[i], before);
    return shown->Measure(before) - shown->scroll;
  };
  auto press = [&](KeyCode key) {
    Push([key](InputEvents& e) { e.KeyDown(key); });
    Frame();
    Push([key](InputEvents& e) { e.KeyUp(key); });
  };
  // Drawn quads lie inside the field's 400 × 80 at the screen's centre.
  auto drawnInside = [&] {
    const DrawList& list = ui().BuildDrawList(1920, 1080);
    EXPECT_GT(list.quadCount(), 4u) << "text is drawn";
    for (const UIVertex& v : list.vertices()) {
      EXPECT_GE(v.position.x, 760 - 0.01f);
      EXPECT_LE(v.position.x, 1160 + 0.01f);
    }
  };

  for (const char* piece : {"Александра ", "Константиновна"}) {
    Push([piece](InputEvents& e) { e.Text(piece); });
    Frame();
  }
  ASSERT_EQ(field->text(), name);
  const int n = field->caretPosition();
  EXPECT_NEAR(caretAt(n) + caret, view, 0.01f) << "the caret at the end shows at the right edge";
  drawnInside();

  press(KeyCode::Home);
  EXPECT_FLOAT_EQ(shown->scroll, 0.0f) << "Home shows the start";
  drawnInside();
  for (int i = 0; i < 12; ++i) press(KeyCode::RightArrow);
  EXPECT_FLOAT_EQ(shown->scroll, 0.0f) << "a caret still in view scrolls nothing";
  for (int i = 12; i < n; ++i) {
    press(KeyCode::RightArrow);
    EXPECT_GE(caretAt(i + 1), -0.01f) << i;
    EXPECT_LE(caretAt(i + 1) + caret, view + 0.01f) << i;
  }
  for (int i = n; i > 10; --i) press(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "Александра");
  EXPECT_FLOAT_EQ(shown->scroll, 0.0f) << "a name that fits again is not scrolled";
}
