#include "platform/device/device.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/class_values.h"
#include "platform/core/log.h"
#include "platform/device/settings.h"

namespace eng {

namespace {
std::optional<SystemLanguage> g_override;
std::vector<std::string> g_opened;
bool g_headless = false;
ClassValues::Registrar g_reset([] {
  g_override.reset();
  g_opened.clear();
});

SystemLanguage FromSdl() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return SystemLanguage::Unknown;
  SystemLanguage found = SystemLanguage::Unknown;
  for (SDL_Locale* l = locales; l->language && found == SystemLanguage::Unknown; ++l)
    found = LanguageFromLocale(l->language);
  SDL_free(locales);
  return found;
}

SystemLanguage FromPosix() {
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

std::string_view Device::ApplicationIdentifier() { return settings::kApplicationId; }

std::string Device::StorePageUrl() {
  return std::string(settings::kStoreDetailsUrl) + "?id=" + std::string(settings::kApplicationId);
}

void Device::OpenURL(std::string_view url) {
  g_opened.emplace_back(url);
  if (g_headless) return;
  std::string u(url);
  if (SDL_OpenURL(u.c_str()) != 0) Log("device: could not open " + u + ": " + SDL_GetError());
}

const std::vector<std::string>& Device::OpenedURLs() { return g_opened; }

void Device::SetHeadless(bool headless) { g_headless = headless; }

}  // namespace eng
