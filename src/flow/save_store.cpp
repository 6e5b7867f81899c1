/*
 * Settles the language from the store or the device locale, and wipes the store for a new game.
 */
#include "flow/save_store.h"

#include <array>

#include "flow/save_keys.h"
#include "platform/prefs/prefs.h"

namespace save_store {

float LanguageForLocale(std::string_view locale) {
  // "uk-UA" is cut to "uk"; with no separator, find_first_of gives npos and substr keeps the whole
  // name.
  std::string_view lang = locale.substr(0, locale.find_first_of("_-.@"));
  static constexpr std::array<std::string_view, 4> kRussianReaders{"ru", "be", "ro", "uk"};
  for (std::string_view code : kRussianReaders)
    if (lang == code) return 1.0f;
  return 0.0f;
}

float ReadLanguage(std::string_view deviceLocale) {
  if (eng::Prefs::HasKey(keys::language)) return eng::Prefs::GetFloat(keys::language);
  float value = LanguageForLocale(deviceLocale);
  eng::Prefs::SetFloat(keys::language, value);
  return value;
}

void NewGameReset() {
  // Read before DeleteAll, which removes this flag too.
  bool keepRatingRefusal = keys::Has(keys::no_rating_save);
  eng::Prefs::DeleteAll();
  if (keepRatingRefusal) keys::Raise(keys::no_rating_save);
}

}  // namespace save_store
