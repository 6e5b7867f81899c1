#pragma once
// The two store-wide rules of the save keys: the language default and the
// new-game reset.
#include <string_view>

namespace save_store {

// 1 when the language part of a locale name ("ru", "be_BY", "uk-UA",
// "ro_RO.UTF-8") is Russian, Belarusian, Romanian or Ukrainian, else 0.
float LanguageForLocale(std::string_view locale);

// The stored "language"; when absent, the value for the device locale,
// written back at once.
float ReadLanguage(std::string_view deviceLocale);

// Deletes every key but "no_rating_save" (which is set to 1 again if it
// existed). Nothing else is written.
void NewGameReset();

}  // namespace save_store
