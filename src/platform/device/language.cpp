/*
 * Turns a locale name into a language and a language into its English name, both by scanning one
 * small table from the top. A separate rule picks which languages get the Russian interface.
 */
#include "platform/device/language.h"

#include <cctype>
#include <string>

namespace eng {

namespace {
struct Entry {
  std::string_view code, name;
  SystemLanguage language;
};
// A language may have several codes, as Romanian has "ro" and "mo"; the name lookup stops at the
// first row. Unknown has no row, so both lookups reach it through their final return.
constexpr Entry kLanguages[] = {
    {"en", "English", SystemLanguage::English},       {"ru", "Russian", SystemLanguage::Russian},
    {"be", "Belarusian", SystemLanguage::Belarusian}, {"uk", "Ukrainian", SystemLanguage::Ukrainian},
    {"ro", "Romanian", SystemLanguage::Romanian},     {"mo", "Romanian", SystemLanguage::Romanian},
    {"kk", "Kazakh", SystemLanguage::Kazakh},         {"de", "German", SystemLanguage::German},
    {"fr", "French", SystemLanguage::French},         {"es", "Spanish", SystemLanguage::Spanish},
    {"it", "Italian", SystemLanguage::Italian},       {"pt", "Portuguese", SystemLanguage::Portuguese},
    {"pl", "Polish", SystemLanguage::Polish},         {"cs", "Czech", SystemLanguage::Czech},
    {"tr", "Turkish", SystemLanguage::Turkish},       {"zh", "Chinese", SystemLanguage::Chinese},
    {"ja", "Japanese", SystemLanguage::Japanese},     {"ko", "Korean", SystemLanguage::Korean},
};
}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // The language code is the leading letters: "ru" of "ru_RU.UTF-8@euro".
  std::string code;
  // "be-BY" stops at the dash and gives "be"; "POSIX" gives "posix", which matches no row. The
  // whole code is compared, so "rus" does not pass for "ru".
  for (char c : locale) {
    // The cast matters: isalpha and tolower are undefined for negative char values, which bytes
    // above 127 can be.
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const Entry& e : kLanguages)
    if (e.code == code) return e.language;
  return SystemLanguage::Unknown;
}

std::string_view LanguageName(SystemLanguage language) {
  for (const Entry& e : kLanguages)
    if (e.language == language) return e.name;
  return "Unknown";
}

bool UsesRussianInterface(SystemLanguage language) {
  // Any language not named here takes the default, so Kazakh and Unknown give false.
  switch (language) {
    case SystemLanguage::Russian:
    case SystemLanguage::Belarusian:
    case SystemLanguage::Ukrainian:
    case SystemLanguage::Romanian:
      return true;
    default:
      return false;
  }
}

}  // namespace eng
