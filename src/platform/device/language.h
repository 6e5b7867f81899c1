#pragma once
// Languages a device can report, read from locale names such as
// "ru_RU.UTF-8", "be-BY" or "uk".
#include <string_view>

namespace eng {

enum class SystemLanguage {
  Unknown,
  English,
  Russian,
  Belarusian,
  Ukrainian,
  Romanian,
  Kazakh,
  German,
  French,
  Spanish,
  Italian,
  Portuguese,
  Polish,
  Czech,
  Turkish,
  Chinese,
  Japanese,
  Korean,
};

// The language of a locale name (ISO 639 code first, region and encoding
// ignored); "C", "POSIX", empty and unknown codes give Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);
// "Russian", "English", ... ("Unknown" for Unknown).
std::string_view LanguageName(SystemLanguage language);
// The game shows its Russian interface to players whose device speaks
// Russian, Belarusian, Ukrainian or Romanian; everyone else gets English.
bool UsesRussianInterface(SystemLanguage language);

}  // namespace eng
