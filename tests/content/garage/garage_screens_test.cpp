// The garage's screens: the refresh of its texts in both languages, the
// secret-pack panels, the ten navigation operations (and their keys), the
// fade, and entering the garage while a game control is held.
#include <cctype>

#include "flow/UIGame_promt.h"
#include "flow/save_keys.h"
#include "garage_world.h"
#include "people/AIContoller.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/GameControl.h"
#include "vehicle/Nitro.h"
#include "vehicle/VehicleCamera.h"

namespace {

using eng::GameObject;
using eng::KeyCode;
using eng::Prefs;

// Every label under `root`, the hidden ones too, but not the key hints.
std::vector<eng::Text*> Labels(const GameObject& root) {
  std::vector<eng::Text*> out;
  for (eng::Text* t : root.GetComponentsInChildren<eng::Text>(true)) {
    // A hint is a label on an object named "key" or directly under one; a label nested deeper
    // would still be returned. The parent is tested first because a root has none.
    const eng::Transform* parent = t->transform().parent();
    const bool hint = t->gameObject().name == "key" || (parent && parent->gameObject().name == "key");
    if (!hint) out.push_back(t);
  }
  return out;
}
bool HasLatin(const std::string& s) {
  // The cast matters because isalpha is undefined for negative values, which the bytes of UTF-8
  // Cyrillic are where char is signed. In the default C locale those bytes are not letters, so
  // "Гараж" gives false and one Latin letter in it gives true.
  for (char c : s)
    if (std::isalpha(static_cast<unsigned char>(c))) return true;
  return false;
}

TEST_F(GarageWorld, PacksShowTheirPanelAndTwentyUnlockTheNitro) {
  struct Case {
    int stored;
    bool panel, complete;
    const char* count;
  };
  // The counts sit on both sides of each limit: none shows no panel, 19 is still partial, 20
  // completes the set, and 25 is shown as 20.
  for (const Case& c : {Case{0, false, false, "0/20"}, Case{19, true, false, "19/20"}, Case{20, false, true, "20/20"},
                        Case{25, false, true, "20/20"}}) {
    SCOPED_TRACE(c.stored);
    Prefs::DeleteAll();
    // A static that outlives the reload. Left over from an earlier case it would let the row for
    // 25 pass, or make the row for 0 fail, whatever the garage does.
    game::Nitro::nitro_unlocked = false;
    Prefs::SetInt(keys::secretpack_save, c.stored);
    Load();
    EXPECT_EQ(gc->secretpack_panel->activeSelf(), c.panel);
    EXPECT_EQ(gc->secretpack_panel_comlete->activeSelf(), c.complete);
    EXPECT_EQ(TextOf(gc->text_count_secretpack), c.count);
    EXPECT_EQ(game::Nitro::nitro_unlocked, c.complete);
    EXPECT_EQ(keys::Has(keys::nitro_unlocked), c.complete);
  }
}

TEST_F(GarageWorld, TheRefreshWritesEveryLabelInTheChosenLanguageAndEachFits) {
  struct Case {
    float language;
    const char *garage, *back, *slot1, *power;
  };
  for (const Case& c : {Case{0, "Garage", "to game", "watch", "power (0)"},
                        Case{1, "Гараж", "в игру", "смотреть", "мощность (0)"}}) {
    SCOPED_TRACE(c.language);
    // Stored before Load(), since the texts are written from the saved language when the garage
    // starts. The choice is a float: 0 is English and 1 Russian.
    Prefs::SetFloat(keys::language, c.language);
    Load();
    EXPECT_EQ(TextOf(gc->text_garage_button), c.garage);
    EXPECT_EQ(TextOf(gc->text_button_back_to_game), c.back);
    EXPECT_EQ(TextOf(gc->text_shop_slot1_button), c.slot1);
    EXPECT_EQ(TextOf(gc->text_upgrade_powerengine_name), c.power);
    Click("button_garage");
    // The garage's own canvases; the game screen's other labels are their owners' texts.
    for (GameObject* root : {gc->ui_garage.get(), &gc->blackout_game->transform().parent()->gameObject()})
      for (eng::Text* t : Labels(*root)) {
        SCOPED_TRACE(t->gameObject().name + ": " + t->text());
        EXPECT_EQ(t->missingGlyphCount(), 0);
        // Each label is measured against its own rectangle with one unit of slack, hidden labels
        // included, so a text too long for a panel not yet opened fails here too.
        const eng::Vector2 room = t->rectTransform().rect().size();
        EXPECT_LE(t->preferredSize().x, room.x + 1);
        EXPECT_LE(t->preferredSize().y, room.y + 1);
        if (c.language == 1) EXPECT_FALSE(HasLatin(t->text())) << "a label the Russian refresh left in English";
      }
  }
}

TEST_F(GarageWorld, TheHeaderFollowsTheSelectorAndOtherValuesLeaveIt) {
  Load();
  struct Case {
    int selector;
    const char* header;
    std::shared_ptr<eng::Sprite> game::Garage_controller::*icon;
  };
  // The order matters for the values that leave the header alone: 3 comes after 4 and must keep
  // "tuning", and 0 comes after 1 and must keep "my garage".
  for (const Case& c : {Case{2, "upgrades", &game::Garage_controller::upgrademenu_icon},
                        Case{4, "tuning", &game::Garage_controller::tuningmenu_icon},
                        Case{3, "tuning", &game::Garage_controller::tuningmenu_icon},
                        Case{1, "my garage", &game::Garage_controller::maingarage_icon},
                        Case{0, "my garage", &game::Garage_controller::maingarage_icon}}) {
    SCOPED_TRACE(c.selector);
    gc->selector_garage_names = c.selector;
    // The selector alone changes nothing on the screen; this refresh turns it into the header and
    // the icon.
    gc->InsertAllText();
    EXPECT_EQ(TextOf(gc->text_menugarage_name), c.header);
    EXPECT_EQ(gc->maingarage_image->sprite, gc->*c.icon);
  }
}

TEST_F(GarageWorld, TheCurrentChoicesAreTheDarkLabelsAndAStrangeLanguageWritesNothing) {
  // One channel is enough to tell the two label shades apart: 0.45 for the current choice, 0.85
  // for the other.
  const auto grey = [](const eng::Ref<eng::Text>& t) { return t->color.r; };
  // The stored choice is not the engine's level: 2 is low and gives level 1, while 1 is high and
  // gives level 3.
  Prefs::SetInt(keys::GameQuality, 2);
  Prefs::SetFloat(keys::language, 1);
  Load();
  EXPECT_FLOAT_EQ(grey(gc->text_button_quality_low), 0.45f);
  EXPECT_FLOAT_EQ(grey(gc->text_button_quality_high), 0.85f);
  EXPECT_FLOAT_EQ(grey(gc->text_button_language_ru), 0.45f);
  EXPECT_FLOAT_EQ(grey(gc->text_button_language_en), 0.85f);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);

  Prefs::SetInt(keys::GameQuality, 1);
  // Neither of the two known languages, so the refresh has no text to write and the scene's
  // built-in labels must remain.
  Prefs::SetFloat(keys::language, 2);
  Load();
  EXPECT_FLOAT_EQ(grey(gc->text_button_quality_high), 0.45f);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 3);
  EXPECT_EQ(TextOf(gc->text_button_back_to_game), "to game") << "the labels keep the text they were built with";
  EXPECT_EQ(TextOf(gc->text_garage_button), "Garage");
}

// The command line's level holds for the run: the stored choice, which the
// garage applies at start, does not override it.
TEST_F(GarageWorld, APinnedQualityLevelOutlastsTheStoredChoice) {
  Prefs::SetInt(keys::GameQuality, 1);
  // Pinned before Load(), because the garage applies the stored choice as it starts; unpinned,
  // that choice would give level 3.
  eng::QualitySettings::PinQualityLevel(1);
  Load();
  // Kept in a local so that the pin is lifted before anything is checked. The pin holds for the
  // whole process, and 0 removes it.
  const int pinned = eng::QualitySettings::GetQualityLevel();
  eng::QualitySettings::PinQualityLevel(0);
  EXPECT_EQ(pinned, 1);
  Load();
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 3) << "unpinned, the stored high choice applies";
}

// What the garage shows after each operation.
struct View {
  // The step table and Seen() both fill these by position, and swapped flags would still compile,
  // so a new field has to go into the same place in both.
  bool game, garage, garageCamera, main, rating, upgrade, tuning, shop, settings;
  int tab;  // 0 my garage, 1 shop, 2 settings
  const char* header;
};

View Seen(const game::Garage_controller& g) {
  // Reads the object's own flag, not whether its parents are shown. That is why the main panel
  // still counts as on after the garage is left, although the garage's root is off.
  const auto on = [](const eng::Ref<GameObject>& go) { return go->activeSelf(); };
  const int tab = on(g.shop_text) ? 1 : on(g.setting_text) ? 2 : 0;
  // The three flags add up as 0 or 1 each. Without this check tab 0 would also be the answer when
  // no header is shown at all.
  EXPECT_EQ(on(g.my_garage_text) + on(g.shop_text) + on(g.setting_text), 1) << "one tab header";
  EXPECT_EQ(on(g.my_garage_avatar), on(g.my_garage_text));
  EXPECT_EQ(on(g.shop_avatar), on(g.shop_text));
  // Exactly one of the two cameras may be on, in or out of the garage.
  EXPECT_EQ(on(g.main_camera), !on(g.garage_camera));
  return {on(g.ui_game),       on(g.ui_garage), on(g.garage_camera), on(g.ui_mainpanel),
          on(g.ui_leftfeaturepanel), on(g.ui_upgradepanel), on(g.ui_tuningpanel), on(g.ui_shoppanel),
          on(g.ui_settingpanel), tab, nullptr};
}

TEST_F(GarageWorld, EachNavigationOperationShowsItsPanelsCamerasAndHeaders) {
  Load();
  EXPECT_FALSE(gc->garage_light->activeSelf());
  using GC = game::Garage_controller;
  struct Step {
    void (GC::*op)();
    View want;
  };
  // One continuous walk: each row starts from the state the row before left, so rows cannot be
  // moved freely. Settings, for example, are entered with the shop still open and must close it,
  // and leaving tuning must bring back the rating panel that entering it hid.
  const Step steps[] = {
      {&GC::button_garage_enter, {false, true, true, true, true, false, false, false, false, 0, "my garage"}},
      {&GC::button_upgrade_enter, {false, true, true, false, true, true, false, false, false, 0, "upgrades"}},
      {&GC::button_tuning_enter, {false, true, true, false, false, false, true, false, false, 0, "tuning"}},
      {&GC::button_tuning_exit_to_upgrademenu, {false, true, true, false, true, true, false, false, false, 0, "upgrades"}},
      {&GC::button_upgrade_exit_to_maingarage, {false, true, true, true, true, false, false, false, false, 0, "my garage"}},
      {&GC::button_shop_enter, {false, true, true, true, true, false, false, true, false, 1, "my garage"}},
      {&GC::button_setting_enter, {false, true, true, true, true, false, false, false, true, 2, "my garage"}},
      {&GC::button_setting_exit, {false, true, true, true, true, false, false, false, false, 0, "my garage"}},
      {&GC::button_shop_enter, {false, true, true, true, true, false, false, true, false, 1, "my garage"}},
      {&GC::button_shop_exit, {false, true, true, true, true, false, false, false, false, 0, "my garage"}},
      {&GC::button_garage_exit, {true, false, false, true, true, false, false, false, false, 0, "my garage"}},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++n);
    // Emptied before each operation, so the "click" checked below was set by this operation and
    // not by the one before.
    source->clip = nullptr;
    GC& controller = *gc;
    (controller.*s.op)();
    const View v = Seen(*gc);
    const View& w = s.want;
    EXPECT_EQ(v.game, w.game);
    EXPECT_EQ(v.garage, w.garage);
    EXPECT_EQ(v.garageCamera, w.garageCamera);
    EXPECT_EQ(v.main, w.main);
    EXPECT_EQ(v.rating, w.rating);
    EXPECT_EQ(v.upgrade, w.upgrade);
    EXPECT_EQ(v.tuning, w.tuning);
    EXPECT_EQ(v.shop, w.shop);
    EXPECT_EQ(v.settings, w.settings);
    EXPECT_EQ(v.tab, w.tab);
    EXPECT_EQ(TextOf(gc->text_menugarage_name), w.header);
    EXPECT_EQ(gc->garage_active, w.garage);
    EXPECT_EQ(LastSound(), "click");
    EXPECT_TRUE(gc->garage_light->activeSelf() && gc->garage_light_lamps->activeSelf() &&
                gc->garage_light_ceiling->activeSelf())
        << "the lights come on with the garage and stay on after it";
  }
  EXPECT_TRUE(game::UIGame_promt::close_window_promt);
}

TEST_F(GarageWorld, KeysWorkTheShownControlsAndEscGoesBackOneStep) {
  Load();
  Tap(KeyCode::U);
  EXPECT_FALSE(gc->garage_active) << "a garage key does nothing while the garage is closed";
  Tap(KeyCode::G);
  ASSERT_TRUE(gc->garage_active);
  Tap(KeyCode::U);
  EXPECT_TRUE(gc->ui_upgradepanel->activeSelf());
  Tap(KeyCode::T);
  EXPECT_TRUE(gc->ui_tuningpanel->activeSelf());
  Tap(KeyCode::B);
  EXPECT_TRUE(gc->ui_shoppanel->activeSelf());
  // Taken before the key press, so a purchase made through the covering shop window would show as
  // a difference.
  const int money = game::Garage_controller::moneys;
  Tap(KeyCode::Alpha3);  // the wheel set 3 under the shop: covered, and locked
  EXPECT_EQ(tuning->my_wheels, 1);
  EXPECT_EQ(game::Garage_controller::moneys, money);
  // Each Escape undoes one step: the shop window, then tuning to upgrades, upgrades to the main
  // panel, and the main panel to the game. The fifth comes with the garage already closed.
  Tap(KeyCode::Escape);
  EXPECT_FALSE(gc->ui_shoppanel->activeSelf()) << "the window closes first";
  EXPECT_TRUE(gc->ui_tuningpanel->activeSelf());
  Tap(KeyCode::Escape);
  EXPECT_TRUE(gc->ui_upgradepanel->activeSelf());
  Tap(KeyCode::Escape);
  EXPECT_TRUE(gc->ui_mainpanel->activeSelf());
  Tap(KeyCode::Escape);
  EXPECT_FALSE(gc->garage_active);
  Tap(KeyCode::Escape);
  EXPECT_FALSE(gc->garage_active) << "nothing more to go back to";
}

TEST_F(GarageWorld, TheFadeHoldsBlackATenthThenClearsAtOnePointFourPerSecond) {
  Load();
  gc->BlackOutDisplay();
  Frames(5);  // 0.083 s
  EXPECT_FLOAT_EQ(gc->blackout_game->color.a, 1);
  EXPECT_TRUE(gc->blackout_game->gameObject().activeSelf());
  // 36 frames have now run, 0.6 s, of which 0.1 s was the hold: 1 - 1.4 * 0.5 = 0.3. The tolerance
  // of 0.03 allows for about one frame's step, 1.4 / 60 = 0.023.
  Frames(31);  // 0.6 s
  EXPECT_NEAR(gc->blackout_a, 1 - 1.4f * (0.6f - 0.1f), 0.03f);
  // The image carries the value from before this frame's reduction, so it is one step more opaque
  // than blackout_a.
  EXPECT_NEAR(gc->blackout_game->color.a, gc->blackout_a + 1.4f * kDt, 1e-4f);
  gc->BlackOutDisplay();
  EXPECT_FLOAT_EQ(gc->blackout_a, 1) << "a second call starts again from black";
  EXPECT_FLOAT_EQ(gc->blackout_garage->color.a, 1);
  // A full fade lasts 0.1 + 1 / 1.4 = 0.81 s, so 0.85 s from the second call is enough to end it.
  Seconds(0.85);
  EXPECT_FALSE(gc->BlackOutDisplay_action);
  // The images are switched off in a frame of their own after the action flag drops, so they are
  // checked one frame later.
  Frames(1);
  EXPECT_FALSE(gc->blackout_game->gameObject().activeSelf());
  EXPECT_FALSE(gc->blackout_garage->gameObject().activeSelf());
}

TEST_F(GarageWorld, EnteringTheGarageLetsGoOfTheHeldThrottleAndWalkingKeys) {
  Load();
  game::AIContoller::manager->vehicleCamera->SetEnabled(true);  // the driving panel shows
  Frames(1);
  // Held until the end of the test, so the zeros below come from entering the garage and not from
  // the key being let go.
  keys.Hold(KeyCode::W);
  Frames(2);
  ASSERT_GT(game::GameControl::accelFwd, 0) << "the throttle is held";
  Click("button_garage");
  // Runs a frame with W still down: a control that merely read the key again would put the
  // throttle back.
  Frames(1);
  EXPECT_EQ(game::GameControl::accelFwd, 0);
  EXPECT_EQ(eng::Input::GetAxis("VerticalJoystick"), 0) << "the walking stick is let go too";
  keys.Release(KeyCode::W);
}

}  // namespace
