// The save keys against a real store in memory: defaults when absent, the
// language default written back, and the new-game reset.
#include "flow/save_keys.h"

#include <gtest/gtest.h>

#include "flow/save_store.h"
#include "platform/prefs/prefs.h"

namespace {

using eng::Prefs;

// Every test works on its own in-memory store, opened before the body and closed after it, so
// absent keys really are absent at the start of each test.
class SaveKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::OpenInMemory(); }
  void TearDown() override { Prefs::Close(); }
};

TEST_F(SaveKeysTest, AbsentKeysReadAsTheirDefaultsAndStoredOnesAsStored) {
  EXPECT_FLOAT_EQ(keys::Read(keys::maincar_posX), 696.4f);
  EXPECT_FLOAT_EQ(keys::Read(keys::player_rotY), -179.5f);
  // The default color is 2, not 0, so a plain integer read that gives 0 for an absent key would
  // fail here.
  EXPECT_EQ(keys::Read(keys::my_color_save), 2);
  EXPECT_FLOAT_EQ(keys::Read(keys::GameSoundVolume), 0.7f);
  EXPECT_EQ(keys::Read(keys::playername_save), "");

  Prefs::SetFloat(keys::maincar_posX, 0.0f);  // a stored zero is not "absent"
  Prefs::SetInt(keys::my_color_save, 5);
  Prefs::SetString(keys::playername_save, "Ann");
  EXPECT_FLOAT_EQ(keys::Read(keys::maincar_posX), 0.0f);
  EXPECT_EQ(keys::Read(keys::my_color_save), 5);
  EXPECT_EQ(keys::Read(keys::playername_save), "Ann");
}

TEST_F(SaveKeysTest, FlagsAreWrittenAsOneAndPackKeysHaveNoLeadingZeros) {
  EXPECT_FALSE(keys::Has(keys::nitro_unlocked));
  keys::Raise(keys::nitro_unlocked);
  EXPECT_TRUE(keys::Has(keys::nitro_unlocked));
  // Read through the literal text rather than the constant: the stored name is part of the save
  // format, and a changed constant would still agree with itself in the two checks above.
  EXPECT_EQ(Prefs::GetInt("nitro_unlocked"), 1);
  // The number is appended in plain decimal, so pack 7 ends in "_7" and not "_07".
  EXPECT_EQ(keys::check_get_secretpack_(7), "check_get_secretpack_7");
  EXPECT_EQ(keys::check_get_secretpack_(12), "check_get_secretpack_12");
}

// Only the part before "_" or "-" decides, and it must match whole: "en_UA" gives 0 despite its
// region, and "rus" gives 0 although it begins with "ru".
TEST(LanguageForLocale, RussianReadersGetOneEveryoneElseZero) {
  struct Case {
    const char* locale;
    float expected;
  };
  const Case cases[] = {
      {"ru", 1}, {"ru_RU.UTF-8", 1}, {"be_BY", 1}, {"ro-RO", 1}, {"uk_UA", 1},
      {"en_US", 0}, {"en_UA", 0}, {"de", 0}, {"rus", 0}, {"", 0}, {"C", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(save_store::LanguageForLocale(c.locale), c.expected) << c.locale;
}

TEST_F(SaveKeysTest, LanguageIsDerivedOnceAndWrittenBackThenKept) {
  // No language is stored yet, so the value comes from the locale and is saved by the same call.
  EXPECT_EQ(save_store::ReadLanguage("uk_UA"), 1.0f);
  ASSERT_TRUE(Prefs::HasKey(keys::language));
  EXPECT_EQ(Prefs::GetFloat(keys::language), 1.0f);
  // The player's own choice wins over the device from then on.
  Prefs::SetFloat(keys::language, 0.0f);
  // "ru_RU" alone would give 1; getting 0 shows that the stored value is used and that a stored
  // zero counts as a choice.
  EXPECT_EQ(save_store::ReadLanguage("ru_RU"), 0.0f);
}

TEST_F(SaveKeysTest, NewGameResetKeepsOnlyTheRatingRefusal) {
  for (bool refused : {false, true}) {
    // Both passes share one store, so it is emptied before the second.
    Prefs::DeleteAll();
    Prefs::SetFloat(keys::maincar_posX, 1.0f);
    Prefs::SetFloat(keys::language, 1.0f);
    keys::Raise(keys::continue_save);
    Prefs::SetInt(keys::check_get_secretpack_(3), 1);
    if (refused) Prefs::SetInt(keys::no_rating_save, 7);

    save_store::NewGameReset();

    EXPECT_FALSE(Prefs::HasKey(keys::maincar_posX));
    EXPECT_FALSE(Prefs::HasKey(keys::language));
    EXPECT_FALSE(keys::Has(keys::continue_save));
    EXPECT_FALSE(Prefs::HasKey(keys::check_get_secretpack_(3)));
    EXPECT_EQ(keys::Has(keys::no_rating_save), refused);
    if (refused) {
      // The refusal went in as 7 and comes out as 1: the reset raises the flag anew and does not
      // carry the old number over.
      EXPECT_EQ(Prefs::GetInt(keys::no_rating_save), 1);
    }
  }
}

}  // namespace
