#include "garage/Garage_controller.h"

#include <algorithm>

#include "flow/save_keys.h"
#include "flow/save_store.h"
#include "platform/device/device.h"
#include "platform/ui/text.h"

namespace game {
namespace {

// A label and its two texts.
struct LabelText {
  eng::Ref<eng::Text> Garage_controller::*label;
  const char* russian;
  const char* english;
};

constexpr LabelText kTexts[] = {
    {&Garage_controller::text_near_road1, "Не удалось найти машину", "Failed to find the car"},
    {&Garage_controller::text_near_road2, "Подойди ближе к дороге", "Come closer to the road"},
};

}  // namespace

void Garage_controller::Awake() {
  const bool russian = eng::UsesRussianInterface(eng::Device::systemLanguage());
  language_nomber = save_store::ReadLanguage(russian ? "ru" : "en");
  moneys = std::max(0, keys::Read(keys::moneys_save));
  gold_parts = std::max(0, keys::Read(keys::goldparts_save));
  secretpack_maxcount = 20;
  secretpack = std::clamp(keys::Read(keys::secretpack_save), 0, secretpack_maxcount);
  power_engine_lvl = keys::Read(keys::power_engine_lvl_save);
  maxspeed_lvl = keys::Read(keys::maxspeed_lvl_save);
  game_quality = keys::Read(keys::GameQuality);
  sound_volume = keys::Read(keys::GameSoundVolume);
}

void Garage_controller::Start() { InsertAllText(); }

void Garage_controller::InsertAllText() {
  if (language_nomber != 0 && language_nomber != 1) return;
  const bool russian = language_nomber == 1;
  for (const LabelText& t : kTexts)
    if (eng::Text* label = this->*t.label) label->SetText(russian ? t.russian : t.english);
}

}  // namespace game
