// What the garage controller loads when it is created: the language (derived
// from the device on a first start), the wallet with its clamps, the upgrade
// levels, the quality and the volume.
#include <gtest/gtest.h>

#include <memory>

#include "flow/save_keys.h"
#include "garage/Garage_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs.h"

namespace {

using eng::Prefs;
using eng::SystemLanguage;
using game::Garage_controller;

// The wallet fields are static and outlive a controller, so class values are reset before each
// engine is built. On the way out the engine goes first, while the store is still open.
class GarageCreationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ClassValues::ResetAll();
    eng::AudioSystem::SetHeadless(true);
    eng::Prefs::OpenInMemory();
    engine = std::make_unique<eng::Engine>();
  }
  void TearDown() override {
    engine.reset();
    // The override belongs to the device class, not to the engine, so it has to be lifted by hand
    // or it would reach the next test.
    eng::Device::OverrideSystemLanguage(std::nullopt);
    eng::Prefs::Close();
  }
  // The component is added between BeginCreation and EndCreation, and the tests read its values
  // without running a frame, so all the loading they check happens during creation. Each call adds
  // one more controller to the same engine.
  Garage_controller& Create() {
    engine->BeginCreation();
    auto* gc = eng::GameObject::Create("Garage_controller")->AddComponent<Garage_controller>();
    engine->EndCreation();
    return *gc;
  }
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(GarageCreationTest, TheWalletLoadsClampedAndIsNotWrittenBack) {
  struct Case {
    int money, parts, packs;
    int wantMoney, wantParts, wantPacks;
  };
  // The first row goes past three limits at once: money -50 and parts -3 rise to 0, and 25 packs
  // drop to the maximum of 20. The second stays just inside with 19 packs, and the third checks a
  // negative pack count alone.
  for (const Case& c : {Case{-50, -3, 25, 0, 0, 20}, Case{1234, 9, 19, 1234, 9, 19}, Case{0, 0, -4, 0, 0, 0}}) {
    SCOPED_TRACE(c.money);
    Prefs::DeleteAll();
    Prefs::SetInt(keys::moneys_save, c.money);
    Prefs::SetInt(keys::goldparts_save, c.parts);
    Prefs::SetInt(keys::secretpack_save, c.packs);
    // No row expects 555, so a load that left the static untouched would show up.
    Garage_controller::moneys = 555;  // a value left from before the scene load
    Create();
    EXPECT_EQ(Garage_controller::moneys, c.wantMoney);
    EXPECT_EQ(Garage_controller::gold_parts, c.wantParts);
    EXPECT_EQ(Garage_controller::secretpack, c.wantPacks);
    EXPECT_EQ(Garage_controller::secretpack_maxcount, 20);
    EXPECT_EQ(Prefs::GetInt(keys::moneys_save), c.money) << "clamps are not stored at load";
  }
}

TEST_F(GarageCreationTest, SettingsAndLevelsLoadWithTheirDefaults) {
  Garage_controller& fresh = Create();
  EXPECT_EQ(Garage_controller::moneys, 0);
  EXPECT_EQ(Garage_controller::game_quality, 1);
  EXPECT_FLOAT_EQ(fresh.sound_volume, 0.7f);
  EXPECT_EQ(fresh.power_engine_lvl, 0);
  EXPECT_EQ(fresh.maxspeed_lvl, 0);

  Prefs::SetInt(keys::GameQuality, 2);
  Prefs::SetFloat(keys::GameSoundVolume, 0.25f);
  Prefs::SetInt(keys::power_engine_lvl_save, 9);  // left for the refresh to clamp
  Prefs::SetInt(keys::maxspeed_lvl_save, 3);
  // The settings are read at creation, so a second controller is made to pick up the values stored
  // above.
  Garage_controller& stored = Create();
  EXPECT_EQ(Garage_controller::game_quality, 2);
  EXPECT_FLOAT_EQ(stored.sound_volume, 0.25f);
  EXPECT_EQ(stored.power_engine_lvl, 9);
  EXPECT_EQ(stored.maxspeed_lvl, 3);
}

TEST_F(GarageCreationTest, TheFirstStartTakesTheDeviceLanguageAndStoresItAsAFloat) {
  struct Case {
    SystemLanguage device;
    float language;
  };
  for (const Case& c : {Case{SystemLanguage::Ukrainian, 1}, Case{SystemLanguage::Russian, 1},
                        Case{SystemLanguage::Belarusian, 1}, Case{SystemLanguage::Romanian, 1},
                        Case{SystemLanguage::German, 0}}) {
    SCOPED_TRACE(eng::LanguageName(c.device));
    // Without this the language saved by the previous row would win over the next device.
    Prefs::DeleteAll();
    eng::Device::OverrideSystemLanguage(c.device);
    EXPECT_EQ(Create().language_nomber, c.language);
    EXPECT_EQ(Prefs::GetFloat(keys::language), c.language);
    // An integer read of a key stored as a float gives 0. The check tells the two types apart in
    // the rows whose language is 1; for German both reads give 0.
    EXPECT_EQ(Prefs::GetInt(keys::language), 0) << "stored as a float, not an int";
  }
  SCOPED_TRACE("a stored language wins over the device");
  Prefs::SetFloat(keys::language, 0);
  // Russian alone would give 1, so the 0 below can only come from the store.
  eng::Device::OverrideSystemLanguage(SystemLanguage::Russian);
  EXPECT_EQ(Create().language_nomber, 0);
}

}  // namespace
