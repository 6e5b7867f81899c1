// The start menu's states and buttons: the start over different stores, a
// new game, continue, the choice of a character, the name and other games.
#include "menu_fixture.h"

#include <vector>

#include "platform/anim/animator.h"
#include "platform/device/settings.h"

namespace {

using game::Start_game;

// A stored language is kept as it is, even the damaged 2, and only 1 selects Russian texts. With
// nothing stored, the English device gives 0, which is then written to the store.
TEST_F(StartMenuTest, StartShowsTheStoredLanguageAndWhetherThereIsAGameToContinue) {
  struct Case {
    const char* name;
    bool continueSave;
    float storedLanguage;  // < 0: none stored
    float language;
    bool russian;
  };
  const Case cases[] = {
      {"fresh install", false, -1, 0, false},
      {"a game to continue", true, -1, 0, false},
      {"Russian stored", false, 1, 1, true},
      {"English stored", true, 0, 0, false},
      {"a damaged language shows English", false, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The store is filled between Restart, which empties it, and Start, whose first frame already
    // shows what was stored.
    if (c.continueSave) eng::Prefs::SetInt("continue_save", 1);
    if (c.storedLanguage >= 0) eng::Prefs::SetFloat("language", c.storedLanguage);
    Start_game& menu = Start();
    EXPECT_EQ(menu.language_nomber, c.language);
    EXPECT_EQ(eng::Prefs::GetFloat("language"), c.language) << "derived from the device and stored";
    const Start_game::Texts& t = c.russian ? Start_game::kRussian : Start_game::kEnglish;
    EXPECT_EQ(menu.text_game_name->text(), t.game_name);
    EXPECT_EQ(menu.text_button_newgame->text(), t.button_newgame);
    EXPECT_EQ(menu.text_button_name_select->text(), t.button_name_select);
    const auto& pages = c.russian ? menu.ru_advices : menu.en_advices;
    // The page is drawn at random here, so the expected text is looked up through the menu's own
    // index. at() throws if that index is out of range.
    EXPECT_EQ(menu.text_advice->text(), pages.at(menu.advice_nomber));
    EXPECT_EQ(menu.last_advice_nomber, menu.advice_nomber);
    const float grey = c.continueSave ? 0.783f : 0.245f;
    EXPECT_EQ(menu.text_button_continue->color.r, grey);
    EXPECT_EQ(menu.text_button_continue->color.a, 1);
    EXPECT_TRUE(menu.main_menu);
    EXPECT_TRUE(menu.UI_main_start->activeSelf());
    EXPECT_FALSE(menu.MainCharacter_man->activeSelf());
    EXPECT_FALSE(menu.input_error_text->activeSelf());
  }
}

// Only the numbers of pages are compared, so an advice added in one language needs its counterpart
// in the other.
TEST_F(StartMenuTest, AdvicePagesAreTranslationsOfEachOtherAtLeastSixEach) {
  Start_game& menu = Start();
  EXPECT_GE(menu.en_advices.size(), 6u);
  EXPECT_EQ(menu.en_advices.size(), menu.ru_advices.size());
}

// Running it with and without a refusal shows both that the wipe spares the flag and that it does
// not create one.
TEST_F(StartMenuTest, NewGameWipesTheStoreButTheRatingRefusalAndGoesToTheChoice) {
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    Restart();
    for (const char* key : {"continue_save", "moneys_save", "startPrompt_save"}) eng::Prefs::SetInt(key, 1);
    eng::Prefs::SetString("playername_save", "Old");
    if (refused) eng::Prefs::SetInt("no_rating_save", 1);
    Start_game& menu = Start();
    menu.ButtonNewGame();
    // The language is on the list although the test never sets it: the menu's start stored it, so
    // its absence shows the wipe took it too.
    for (const char* key : {"continue_save", "moneys_save", "startPrompt_save", "playername_save", "language"})
      EXPECT_FALSE(eng::Prefs::HasKey(key)) << key;
    EXPECT_EQ(eng::Prefs::HasKey("no_rating_save"), refused);
    EXPECT_EQ(Clicks(), 1);
    // The panels and the camera are checked only after a frame has run, while the store and the
    // click sound are checked right after the call.
    Frames(1);
    EXPECT_TRUE(menu.choose_menu);
    EXPECT_TRUE(menu.UI_choose_character->activeSelf());
    EXPECT_FALSE(menu.UI_main_start->activeSelf());
    EXPECT_TRUE(menu.MainCharacter_man->activeSelf() && menu.MainCharacter_woman->activeSelf());
    EXPECT_EQ(menu.Main_camera->transform().position(), menu.camera_choosemenu_point->position());
  }
}

TEST_F(StartMenuTest, ContinueLoadsTheWorldOnlyWhenThereIsAGame) {
  Start_game& menu = Start();
  menu.ButtonContinueGame();
  Frames(1);
  EXPECT_EQ(Scene(), content::kStartMenuSceneIndex);
  EXPECT_EQ(Clicks(), 0) << "no game, no sound";
  EXPECT_FALSE(eng::Prefs::HasKey("continue_save"));

  eng::Prefs::SetInt("continue_save", 1);
  // The flag was set while the menu was already running, so this press works only if the button
  // reads the store at that moment and not a value kept from the start.
  Menu().ButtonContinueGame();
  // Counted before the frame runs, because Clicks looks up the menu's object and that frame loads
  // the world in its place.
  EXPECT_EQ(Clicks(), 1);
  Frames(1);
  EXPECT_EQ(Scene(), Start_game::kWorldScene);
}

TEST_F(StartMenuTest, ChoosingACharacterAndSelectingAtOnceStoresTheDefaultName) {
  struct Case {
    int sexual;
    const char* name;
  };
  for (const Case& c : {Case{2, "Velmira"}, Case{1, "Dobrash"}}) {
    SCOPED_TRACE(c.name);
    Restart();
    Start_game& menu = Start();
    menu.ButtonNewGame();
    menu.ButtonChoose(c.sexual);
    // The game counts as one to continue from the moment of the choice, before any name is
    // confirmed.
    EXPECT_TRUE(eng::Prefs::HasKey("continue_save"));
    EXPECT_EQ(eng::Prefs::GetInt("sexual_character"), c.sexual);
    EXPECT_TRUE(menu.name_field->isFocused()) << "the keyboard types into the name at once";
    // The caret stands after the last letter. Both default names are ASCII, so their size in bytes
    // equals their number of letters.
    EXPECT_EQ(menu.name_field->caretPosition(), int(std::string(c.name).size()));
    menu.ButtonStartGame();
    EXPECT_EQ(eng::Prefs::GetString("playername_save"), c.name);
    Frames(1);
    EXPECT_EQ(Scene(), Start_game::kWorldScene);
  }
}

// No frame runs between the calls, so the second choice has to be turned down by state that the
// first one sets within its own call.
TEST_F(StartMenuTest, TwoChoicesInOneFrameTheFirstWins) {
  Start_game& menu = Start();
  menu.ButtonChoose(1);  // not while the main menu shows
  EXPECT_FALSE(menu.choose_man);
  menu.ButtonNewGame();
  menu.ButtonChoose(1);
  menu.ButtonChoose(2);
  EXPECT_TRUE(menu.choose_man);
  EXPECT_FALSE(menu.choose_woman);
  EXPECT_EQ(eng::Prefs::GetInt("sexual_character"), 1);
  EXPECT_EQ(menu.name_field->text(), "Dobrash");
  // The dance is drawn at random here, so any of the three will do for the man, while the woman
  // must have none.
  EXPECT_TRUE(menu.Animator_man->GetBool("dance_1") || menu.Animator_man->GetBool("dance_2") ||
              menu.Animator_man->GetBool("dance_3"));
  for (const char* p : {"dance_1", "dance_2", "dance_3"}) EXPECT_FALSE(menu.Animator_woman->GetBool(p));
}

// The choice alone marks the game as one to continue, and the name is written only when it is
// confirmed. Leaving in between therefore gives a bright continue button with no name stored.
TEST_F(StartMenuTest, AChoiceLeftUnnamedStoresNoNameAndTheNextStartIsBright) {
  Start_game& menu = Start();
  menu.ButtonNewGame();
  menu.ButtonChoose(2);
  Frames(10);
  // Loads the scene again on the same engine. Restart would open an empty store and lose the mark
  // this test looks for. Menu() is called afresh below because the old reference belongs to the
  // scene that was left.
  engine->LoadSceneNow(content::kStartMenuSceneIndex);  // left and started again
  Frames(1);
  EXPECT_FALSE(eng::Prefs::HasKey("playername_save"));
  EXPECT_EQ(Menu().text_button_continue->color.r, 0.783f);
}

TEST_F(StartMenuTest, OtherGamesOpensTheMakersPageAndStoresNothing) {
  Start_game& menu = Start();
  const float language = eng::Prefs::GetFloat("language");
  menu.ButtonOtherGames();
  // An ASSERT, since back() on an empty list is undefined.
  ASSERT_FALSE(eng::Device::OpenedURLs().empty());
  EXPECT_EQ(eng::Device::OpenedURLs().back(), eng::settings::maker_games_url);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(eng::Prefs::HasKey("continue_save"));
  EXPECT_EQ(eng::Prefs::GetFloat("language"), language);
}

}  // namespace
