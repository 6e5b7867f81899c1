// The shop's three slots, the settings (quality, language, volume, privacy
// page) and the income of bought houses.
#include "flow/save_keys.h"
#include "garage_world.h"
#include "platform/audio/audio_listener.h"
#include "platform/device/settings.h"
#include "platform/render/render_settings.h"
#include "platform/ui/slider.h"
#include "services/reclam_controller.h"

namespace {

using eng::Prefs;
using GC = game::Garage_controller;

// Works the shop and settings operations through the shared garage world and checks the balances,
// stored keys and engine settings they leave. The balances are static fields that the tests write
// directly where they need a known sum. Stored keys are wiped after Load() where a test asks
// whether an operation writes them, so a key found afterwards was not there from the start. Some
// effects arrive only with a later frame, so the number of frames run before a check is part of
// what is tested.
TEST_F(GarageWorld, ExchangesPayOnlyWhenTheBalanceSufficesAndStoreBoth) {
  struct Case {
    int money, parts;
    void (GC::*slot)();
    int wantMoney, wantParts;
    bool shopOpens;
  };
  // 800 money buys one part, and one part sells for 500. The first two rows fall just short, so
  // both balances stay as they are and the shop opens instead.
  const Case cases[] = {
      {799, 4, &GC::button_shop_change_money_to_parts, 799, 4, true},
      {5, 0, &GC::button_shop_change_parts_to_money, 5, 0, true},
      {800, 0, &GC::button_shop_change_money_to_parts, 0, 1, false},
      {0, 1, &GC::button_shop_change_parts_to_money, 500, 0, false},
  };
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    GC::moneys = c.money;
    GC::gold_parts = c.parts;
    Prefs::DeleteAll();
    gc->button_garage_enter();
    GC& controller = *gc;
    (controller.*c.slot)();
    EXPECT_EQ(GC::moneys, c.wantMoney);
    EXPECT_EQ(GC::gold_parts, c.wantParts);
    EXPECT_EQ(gc->ui_shoppanel->activeSelf(), c.shopOpens);
    // A refused exchange must not write the balance at all, not even unchanged.
    EXPECT_EQ(Prefs::HasKey(keys::moneys_save), !c.shopOpens);
    if (!c.shopOpens) {
      EXPECT_EQ(Prefs::GetInt(keys::moneys_save), c.wantMoney);
      EXPECT_EQ(Prefs::GetInt(keys::goldparts_save), c.wantParts);
      EXPECT_EQ(TextOf(gc->text_money), std::to_string(c.wantMoney)) << "the balances are shown again";
    }
  }
}

TEST_F(GarageWorld, TheVideoSlotRequestsTheRewardedVideo) {
  Load();
  gc->button_garage_enter();
  gc->button_shop_enter();
  Click("button_slot1");
  EXPECT_TRUE(game::reclam_controller::reclam_video_on);
  EXPECT_EQ(GC::moneys, 0) << "the video pays, not the slot";
}

TEST_F(GarageWorld, ChoosingTheCurrentSettingDoesNothingAnotherIsStoredAndApplied) {
  Load();
  gc->button_garage_enter();
  source->clip = nullptr;
  // Wiped after the world has started and the garage is open, so the two HasKey checks see only
  // what the buttons write.
  Prefs::DeleteAll();
  // With nothing stored, quality 1 and language 0 are the choices already in force, so both calls
  // must return without a click or a store.
  gc->button_quality(1);
  gc->button_language(0);
  EXPECT_EQ(LastSound(), "") << "no click";
  EXPECT_FALSE(Prefs::HasKey(keys::GameQuality));
  EXPECT_FALSE(Prefs::HasKey(keys::language));

  gc->button_quality(2);
  EXPECT_EQ(LastSound(), "click");
  EXPECT_EQ(Prefs::GetInt(keys::GameQuality), 2);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
  gc->button_language(1);
  // The language is kept as a float, unlike the quality, so it has to be read with GetFloat.
  EXPECT_EQ(Prefs::GetFloat(keys::language), 1.0f);
  EXPECT_EQ(gc->language_nomber, 1.0f);
  EXPECT_EQ(TextOf(gc->text_button_back_to_game), "в игру");
  EXPECT_EQ(tuning->select_text_multilang, "выбрать") << "the tuning is refreshed too";
  gc->button_language(0);
  EXPECT_EQ(TextOf(gc->text_button_back_to_game), "to game");
}

TEST_F(GarageWorld, TheVolumeStartsAtSevenTenthsAndTheListenerFollowsTheSlider) {
  Load();
  Frames(1);
  EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.7f);
  gc->button_garage_enter();
  gc->button_setting_enter();
  gc->ui_settings_sound_slider->SetValue(0.3f);  // as a drag would
  EXPECT_EQ(Prefs::GetFloat(keys::GameSoundVolume), 0.3f);
  EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.7f) << "the listener follows on the next frame";
  Frames(1);
  EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.3f);
  // One step is a tenth: 0.3 becomes 0.4, and the reload below must find that value stored.
  Tap(eng::KeyCode::Equals);
  EXPECT_NEAR(gc->sound_volume, 0.4f, 1e-5f) << "+ steps the slider";
  Load();
  Frames(1);
  EXPECT_NEAR(eng::AudioListener::volume, 0.4f, 1e-5f) << "kept over a restart";
}

TEST_F(GarageWorld, PrivacyOpensItsAddressOnce) {
  Load();
  // Compared with an earlier count because the list of opened addresses may already hold entries.
  const size_t before = eng::Device::OpenedURLs().size();
  gc->button_garage_enter();
  gc->button_setting_enter();
  Click("button_privacy_policy");
  ASSERT_EQ(eng::Device::OpenedURLs().size(), before + 1);
  EXPECT_EQ(eng::Device::OpenedURLs().back(), eng::settings::privacy_policy_url);
}

TEST_F(GarageWorld, EachHouseFlagStartsOneIncomeRoutineThatStoresNothing) {
  Load();
  eng::GameObject::Find("Game_controller")->SetActive(false);  // its periodic save aside
  Prefs::DeleteAll();
  GC::moneys = 0;
  gc->add_money_forPurchaseHouse1 = true;
  gc->add_money_forPurchaseHouse2 = true;
  Frames(1);
  // A flag that stayed set would start another routine on the next frame and multiply the income.
  EXPECT_FALSE(gc->add_money_forPurchaseHouse1 || gc->add_money_forPurchaseHouse2) << "cleared when started";
  // 9.5 s lies clear of any payment: house 1 pays at 9.0 s and next at 10.8 s, house 2 at 9 s and
  // next at 10 s. A frame of drift therefore cannot change 5 * 3 + 9 * 1 = 24.
  Seconds(9.5);
  // House 1 pays 3 every 1.8 s (5 times), house 2 pays 1 every second (9 times).
  EXPECT_EQ(GC::moneys, 24);
  EXPECT_FALSE(Prefs::HasKey(keys::moneys_save)) << "not stored by the routines";
  EXPECT_EQ(TextOf(gc->text_money), "0") << "nor shown before the next refresh";
  EXPECT_EQ(TextOf(gc->text_money_ingame), "24");
}

}  // namespace
