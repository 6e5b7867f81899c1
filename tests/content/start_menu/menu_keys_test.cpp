// The menu by keyboard and by touch: each key works its button, typing into
// the name presses nothing, Enter confirms, and the game's own keyboard
// types both alphabets into the name.
#include "menu_fixture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_keyboard.h"

namespace {

using eng::KeyCode;
using game::Start_game;

// One run through the menu: shortcuts first, then the same keys while the name has the focus, then
// Enter. Counts taken before a key is pressed show whether it reached its button.
TEST_F(StartMenuTest, KeysWorkTheButtonsAndAreSilentWhileTheNameIsTyped) {
  Start_game& menu = Start();
  int draws = 0;
  // Successive draws differ, so the search for another page ends soon, and the counter shows that
  // the key reached the advice button.
  menu.draw = [&](int, int) { return draws++ % 7; };
  Key(KeyCode::A);
  EXPECT_GE(draws, 1) << "A: next advice";
  const size_t opened = eng::Device::OpenedURLs().size();
  Key(KeyCode::O);
  EXPECT_EQ(eng::Device::OpenedURLs().size(), opened + 1) << "O: other games";
  Key(KeyCode::C);
  EXPECT_EQ(Scene(), content::kStartMenuSceneIndex) << "C: nothing to continue";
  Key(KeyCode::N);
  EXPECT_TRUE(menu.choose_menu) << "N: new game";
  Key(KeyCode::RightArrow);
  EXPECT_TRUE(menu.choose_woman) << "→: the woman";
  ASSERT_TRUE(menu.name_field->isFocused());

  // Each letter is sent as a key and as text in the same frame, so its shortcut could fire. All
  // six characters must land behind the default name "Velmira" instead.
  for (auto [text, key] : {std::pair{"n", KeyCode::N}, {"i", KeyCode::I}, {"c", KeyCode::C}, {"o", KeyCode::O},
                           {"a", KeyCode::A}, {"1", KeyCode::Alpha1}})
    Type(text, key);
  EXPECT_EQ(menu.name_field->text(), "Velmiranicoa1");
  EXPECT_EQ(eng::Device::OpenedURLs().size(), opened + 1) << "typing o opened nothing";
  EXPECT_FALSE(menu.choose_man) << "typing 1 chose nobody";
  EXPECT_EQ(Scene(), content::kStartMenuSceneIndex) << "typing c continued nothing";

  Key(KeyCode::Return);
  EXPECT_EQ(eng::Prefs::GetString("playername_save"), "Velmiranicoa1");
  Frames(1);
  EXPECT_EQ(Scene(), Start_game::kWorldScene);
}

TEST_F(StartMenuTest, TheGamesKeyboardTypesBothAlphabetsIntoTheName) {
  Start_game& menu = Start();
  menu.ButtonNewGame();
  menu.ButtonChoose(1);
  Frames(1);
  // The choice has already given the field the focus. It is taken away so that the tap is what
  // brings the keyboard up.
  menu.name_field->Unfocus();
  Tap(menu.name_field->GetComponent<eng::RectTransform>()->screenRect().center());
  auto* keyboard = eng::ScreenKeyboard::Current();
  ASSERT_NE(keyboard, nullptr);
  ASSERT_TRUE(keyboard->shown());
  EXPECT_EQ(keyboard->layout, eng::ScreenKeyboard::Layout::Latin) << "the menu's language";
  // The first key of the first letter row, before and after the switch key.
  const eng::Rect board = keyboard->GetComponent<eng::RectTransform>()->screenRect();
  // Rows are 11 key widths across, so half a width is the middle of the first key. On a board 1100
  // wide that is 50 from the left edge, and the switch key is tapped at 75.
  const eng::Vector2 first{board.x + board.width * 0.5f / 11, board.y + board.height * 0.7f};
  const eng::Vector2 toggle{board.x + board.width * 0.75f / 11, board.y + board.height * 0.1f};
  Tap(first);
  Tap(toggle);
  Tap(first);
  // The same spot is tapped twice and gives q, then й after the switch, both added to the default
  // name. Tapping the keyboard must not take the focus from the field.
  EXPECT_EQ(menu.name_field->text(), "Dobrashqй");
  EXPECT_TRUE(menu.name_field->isFocused());
  menu.ButtonStartGame();
  EXPECT_EQ(eng::Prefs::GetString("playername_save"), "Dobrashqй");
}

}  // namespace
