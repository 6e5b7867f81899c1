#pragma once
// What the game asks of the device: its language, the application's
// identifier, and opening an address in the system's browser or store.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/language.h"

namespace eng {

class Device {
 public:
  // The user's preferred language: SDL's preferred locales first, then the
  // POSIX locale (LC_ALL, LC_MESSAGES, LANG). Unknown when neither says.
  static SystemLanguage systemLanguage();
  // Tests and demos: report this language instead (nullopt: the real one).
  static void OverrideSystemLanguage(std::optional<SystemLanguage> language);

  static std::string_view ApplicationIdentifier();
  // The store page of this application (details link, `id` = the
  // identifier, percent-encoded).
  static std::string StorePageUrl();

  // Opens url in the system (browser, store). Headless, it is only noted
  // and logged.
  static void OpenURL(std::string_view url);
  // Every address opened since program start (or the last reset).
  static const std::vector<std::string>& OpenedURLs();
  // Never hand addresses to the system (tests, servers).
  static void SetHeadless(bool headless);
};

// Every byte but letters, digits and - . _ ~ as %XX (a query value).
std::string PercentEncode(std::string_view text);

}  // namespace eng
