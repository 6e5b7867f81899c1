/*
 * Reports the device's language and opens links. The language comes from the override if one is
 * set, then from SDL, then from the environment. Links pass through OpenURL, which records them
 * and, unless headless, hands them to SDL.
 */
#include "platform/device/device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "platform/core/class_values.h"
#include "platform/core/log.h"
#include "platform/device/settings.h"

namespace eng {

namespace {
std::optional<SystemLanguage> g_override;
std::vector<std::string> g_opened;
bool g_headless = false;
// The headless flag is not part of this reset and keeps its value.
ClassValues::Registrar g_reset([] {
  g_override.reset();
  g_opened.clear();
});

SystemLanguage FromSdl() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return SystemLanguage::Unknown;
  SystemLanguage found = SystemLanguage::Unknown;
  // SDL ends the list with an entry whose language is null; the first locale that maps to a known
  // language wins.
  for (SDL_Locale* l = locales; l->language && found == SystemLanguage::Unknown; ++l)
    found = LanguageFromLocale(l->language);
  SDL_free(locales);
  return found;
}

SystemLanguage FromPosix() {
  // The first variable that is set and not empty decides, even if it maps to Unknown.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
  return SystemLanguage::Unknown;
}
}  // namespace

SystemLanguage Device::systemLanguage() {
  if (g_override) return *g_override;
  SystemLanguage l = FromSdl();
  return l != SystemLanguage::Unknown ? l : FromPosix();
}

void Device::OverrideSystemLanguage(std::optional<SystemLanguage> language) { g_override = language; }

std::string_view Device::ApplicationIdentifier() { return settings::application_id; }

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      // High four bits first: a space, 0x20, becomes %20.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Device::StorePageUrl() { return settings::store_details_url + "?id=" + PercentEncode(settings::application_id); }

void Device::OpenURL(std::string_view url) {
  // Recorded before anything can fail, so the list also holds links that never opened.
  g_opened.emplace_back(url);
  if (g_headless) return Log("device: would open " + std::string(url));
  std::string u(url);
  if (SDL_OpenURL(u.c_str()) != 0) Log("device: could not open " + u + ": " + SDL_GetError());
}

const std::vector<std::string>& Device::OpenedURLs() { return g_opened; }

void Device::SetHeadless(bool headless) { g_headless = headless; }

}  // namespace eng
