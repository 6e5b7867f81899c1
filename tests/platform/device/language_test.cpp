// Device language from locale names, and the other device facts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "device_fixture.h"
#include "platform/core/class_values.h"
#include "platform/core/log.h"
#include "platform/device/settings.h"

namespace eng {
namespace {

TEST(Language, LocaleNamesMapToLanguagesAndInterface) {
  struct Case {
    const char* locale;
    SystemLanguage language;
    bool russianInterface;
  };
  // Letter case, region, encoding and modifier make no difference, and both '_' and '-' end the
  // language code. The code has to match as a whole: "rus" is unknown although it begins with
  // "ru". The Russian interface also serves Belarusian, Ukrainian and Romanian, but not Kazakh.
  const Case cases[] = {
      {"ru_RU.UTF-8", SystemLanguage::Russian, true},  {"be-BY", SystemLanguage::Belarusian, true},
      {"uk_UA", SystemLanguage::Ukrainian, true},      {"ro", SystemLanguage::Romanian, true},
      {"ro_MD.UTF-8", SystemLanguage::Romanian, true}, {"RU", SystemLanguage::Russian, true},
      {"en_US.UTF-8", SystemLanguage::English, false}, {"kk_KZ", SystemLanguage::Kazakh, false},
      {"de_DE@euro", SystemLanguage::German, false},   {"pl_PL", SystemLanguage::Polish, false},
      {"C", SystemLanguage::Unknown, false},           {"POSIX", SystemLanguage::Unknown, false},
      {"", SystemLanguage::Unknown, false},            {"rus", SystemLanguage::Unknown, false},
  };
  for (const Case& c : cases) {
    SystemLanguage got = LanguageFromLocale(c.locale);
    EXPECT_EQ(got, c.language) << c.locale;
    EXPECT_EQ(UsesRussianInterface(got), c.russianInterface) << c.locale;
  }
  EXPECT_EQ(LanguageName(SystemLanguage::Belarusian), "Belarusian");
  EXPECT_EQ(LanguageName(SystemLanguage::Unknown), "Unknown");
}

// Sets every locale variable SDL and POSIX read for the lifetime of the object.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* value) {
    // Old values are saved in the order of kVars, and the destructor pairs them up again by index.
    // The environment belongs to the whole process, so no other thread should be reading it while
    // one of these is made or destroyed.
    for (const char* v : kVars) {
      const char* old = std::getenv(v);
      // The flag tells an unset variable from one set to an empty string; without it the
      // destructor would leave empty variables where there were none.
      saved_.emplace_back(old ? old : "", old != nullptr);
      setenv(v, value, 1);
    }
  }
  ~ScopedLocale() {
    for (size_t i = 0; i < std::size(kVars); ++i)
      if (saved_[i].second)
        setenv(kVars[i], saved_[i].first.c_str(), 1);
      else
        unsetenv(kVars[i]);
  }

 private:
  // In POSIX, LC_ALL wins over LC_MESSAGES, and that over LANG. Setting just one of them could
  // leave the machine's own language in charge.
  static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, bool>> saved_;
};

TEST_F(DeviceTest, SystemLanguageComesFromTheLocaleUnlessOverridden) {
  {
    ScopedLocale belarus("be_BY.UTF-8");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Belarusian);
    // The override wins over the locale until the reset below clears it.
    Device::OverrideSystemLanguage(SystemLanguage::English);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::English);
    ClassValues::ResetAll();  // tests start from the real language again
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Belarusian);
  }
  // No reset comes between this and the Belarusian answer above, so the language has to be worked
  // out from the current environment and not kept from an earlier call.
  ScopedLocale none("C");
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Unknown);
}

TEST_F(DeviceTest, StorePageCarriesTheEncodedApplicationIdAndOpenedAddressesAreLoggedHeadless) {
  EXPECT_EQ(Device::ApplicationIdentifier(), settings::application_id);
  std::string page = Device::StorePageUrl();
  EXPECT_EQ(page, settings::store_details_url + "?id=" + settings::application_id) << "a plain id stays as it is";
  // Capture has to start before the addresses are opened, or the log line checked below is missed.
  log::StartCapture();
  Device::OpenURL(page);
  Device::OpenURL(settings::privacy_policy_url);
  ASSERT_EQ(Device::OpenedURLs().size(), 2u);
  EXPECT_EQ(Device::OpenedURLs()[0], page);
  EXPECT_TRUE(log::Contains("device: would open " + page));
  log::StopCapture();

  settings::application_id = "a b&c=d/é";
  // Without encoding, the '&' would end the id and begin another parameter. The last letter is two
  // bytes in UTF-8, C3 and A9, and each is encoded separately.
  EXPECT_EQ(Device::StorePageUrl(), settings::store_details_url + "?id=a%20b%26c%3Dd%2F%C3%A9");
}

// Settings: NAME=VALUE by the variable's name, typed, back to the defaults
// at a reset.
TEST(Settings, SetByNameCheckedByKindAndReset) {
  std::string error;
  EXPECT_TRUE(settings::Set("connection_check_url=http://127.0.0.1:9/x?a=b", error));
  // The name ends at the first '=', and everything after it belongs to the value.
  EXPECT_EQ(settings::connection_check_url, "http://127.0.0.1:9/x?a=b") << "the value keeps its own =";
  EXPECT_TRUE(settings::Set("connection_check_timeout=0.5", error));
  EXPECT_FLOAT_EQ(settings::connection_check_timeout, 0.5f);
  EXPECT_TRUE(settings::Set("network_b_test_mode=false", error));
  EXPECT_FALSE(settings::network_b_test_mode);

  // In turn: an unknown name, a value that isn't a number, a negative time, a word that isn't
  // accepted as a boolean, and no '=' at all.
  for (const char* bad : {"no_such=1", "connection_check_timeout=soon", "connection_check_timeout=-1",
                          "network_b_test_mode=yes", "application_id"}) {
    // Cleared so that the message from the previous case can't satisfy the check for this one.
    error.clear();
    EXPECT_FALSE(settings::Set(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_FLOAT_EQ(settings::connection_check_timeout, 0.5f) << "a bad value changes nothing";
  ClassValues::ResetAll();
  EXPECT_FLOAT_EQ(settings::connection_check_timeout, 10.0f);
  EXPECT_TRUE(settings::network_b_test_mode);
  EXPECT_EQ(settings::connection_check_url, "https://www.google.com/generate_204");
}

}  // namespace
}  // namespace eng
