/*
 * Keeps the shared balances and turns the garage's state into what is on screen. Awake reads the
 * saved values, Start puts the garage in its closed state, and Update advances the fade, the
 * notice and the income requests. Most button handlers change a field, store it and call
 * InsertAllText, which rewrites labels, bars, lamps and the car's engine values from the current
 * fields. The two engine upgrades share one path through tables of member pointers. Where the
 * tuning component on the same object is refreshed too, it goes before InsertAllText.
 */
#include "garage/Garage_controller.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "flow/UIGame_promt.h"
#include "flow/save_keys.h"
#include "flow/save_store.h"
#include "garage/Upgrade_tuning.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/device/settings.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/reclam_controller.h"
#include "vehicle/Nitro.h"
#include "vehicle/VehicleControl.h"

namespace game {
namespace {

using eng::GameObject;
using eng::Ref;
using GC = Garage_controller;

// A label of the text table and its two texts.
struct LabelText {
  // A member pointer lets a constant table name a field without having an instance; WriteTexts
  // resolves it with this->*.
  Ref<eng::Text> GC::*label;
  const char* russian;
  const char* english;
};

// The upgrade names and the screen header are absent because they also depend on a level or on the
// open screen; WriteTexts adds them after this table.
constexpr LabelText kTexts[] = {
    {&GC::text_menugarage_name_shop, "магазин", "shop"},
    {&GC::text_menugarage_name_setting, "настройки", "settings"},
    {&GC::text_button_back_to_game, "в игру", "to game"},
    {&GC::text_button_back_to_maingarage, "назад", "back"},
    {&GC::text_button_back_to_menuupgrades, "назад", "back"},
    {&GC::text_button_menuupgrades, "улучшения", "upgrades"},
    {&GC::text_button_menutuning, "открыть", "open"},
    {&GC::text_button_menushop, "магазин", "shop"},
    {&GC::text_feature_power, "мощность", "power"},
    {&GC::text_feature_speed, "скорость", "speed"},
    {&GC::text_feature_control, "управление", "control"},
    {&GC::text_upgrade_tuning_name, "тюнинг", "tuning"},
    {&GC::text_button_upgrade_power_maxlvl, "макс. уровень", "max lvl"},
    {&GC::text_button_upgrade_speed_maxlvl, "макс. уровень", "max lvl"},
    {&GC::text_shop_slot1_name, "бесплатно", "free"},
    {&GC::text_shop_slot2_name, "пункт обмена", "exchange"},
    {&GC::text_shop_slot3_name, "пункт обмена", "exchange"},
    {&GC::text_shop_slot1_button, "смотреть", "watch"},
    {&GC::text_shop_button_back, "назад", "back"},
    {&GC::text_quality_graphic, "качество графики", "graphics quality"},
    {&GC::text_button_quality_low, "низкое", "low"},
    {&GC::text_button_quality_high, "высокое", "high"},
    {&GC::text_language_game, "язык игры", "language"},
    {&GC::text_button_language_en, "английский", "english"},
    {&GC::text_button_language_ru, "русский", "russian"},
    {&GC::text_sound_volume, "громкость звуков", "volume of sounds"},
    {&GC::text_privacypolicy, "политика конфиденциальности", "privacy policy"},
    {&GC::text_button_settings_back, "назад", "back"},
    {&GC::text_drop_unlock, "разблокировано !", "unlocked !"},
    {&GC::text_changewheels, "изменить колеса", "change wheels"},
    {&GC::text_changecolors, "изменить цвет", "change color"},
    {&GC::text_changetinted, "затонировать", "tinting the glass"},
    {&GC::text_changesuspension, "подвеска", "suspension"},
    {&GC::text_changespoiler, "спойлер", "spoiler"},
    {&GC::text_nitro_complete, "собрано", "complete"},
    {&GC::text_nitro_unlocked, "нитро доступно", "nitro unlocked"},
    {&GC::text_garage_button, "Гараж", "Garage"},
    {&GC::text_near_road1, "Не удалось найти машину", "Failed to find the car"},
    {&GC::text_near_road2, "Подойди ближе к дороге", "Come closer to the road"},
};

// The header of each screen: its selector, name and picture.
struct ScreenName {
  // Compared with selector_garage_names, so it has to equal the number passed to ShowScreen.
  int selector;
  const char* russian;
  const char* english;
  std::shared_ptr<eng::Sprite> GC::*icon;
};
// A selector without a row here, such as 3, leaves the header text and picture as they were.
constexpr ScreenName kScreenNames[] = {
    {1, "мой гараж", "my garage", &GC::maingarage_icon},
    {2, "улучшения", "upgrades", &GC::upgrademenu_icon},
    {4, "тюнинг", "tuning", &GC::tuningmenu_icon},
};

// One level of an engine upgrade: the car value, the price of the next level
// and the rating bar.
struct UpgradeRow {
  // In force while the player is at this level, whereas the price on the same row is for leaving
  // it. Power level 2 gives 82, and going on to level 3 costs 2500 money and 3 parts.
  float carValue;
  int money, parts;
  // On a scale of 0 to 10; SetBar divides it by 10, so 5.7 draws the bar at 0.57 of its full
  // width.
  float bar;
};
// Indexed by level, 0 to 6. The last row has no price because no level follows it, and the price
// panel is hidden there.
constexpr UpgradeRow kPowerRows[] = {{60, 600, 1, 1.5f},   {70, 1500, 2, 2.9f},  {82, 2500, 3, 4.3f},
                                     {97, 3800, 4, 5.7f},  {115, 5500, 6, 7.1f}, {130, 8000, 10, 8.5f},
                                     {150, 0, 0, 10}};
// Same layout as the power rows, but the first number goes to the car's LimitForwardSpeed.
constexpr UpgradeRow kSpeedRows[] = {{100, 500, 1, 2.3f},  {110, 1200, 2, 3.4f}, {120, 2000, 3, 4.7f},
                                     {130, 3300, 4, 6.1f}, {145, 4500, 5, 7.4f}, {160, 6500, 7, 8.7f},
                                     {180, 0, 0, 10}};
// Also the last index of both row tables and the number of lamps. A higher value needs a new row
// and lamp for each upgrade, and the divisor 12 in InsertAllText is twice this number.
constexpr int kMaxLevel = 6;

// Everything that differs between the two upgrades.
struct Upgrade {
  // Points at the first of kMaxLevel + 1 rows; the length is not carried along, so the level must
  // be checked before indexing.
  const UpgradeRow* rows;
  int GC::*level;
  int GC::*costMoney;
  int GC::*costParts;
  float GC::*bar;
  // The field of the car's settings that receives the row's carValue, which is how one loop can
  // write power for one upgrade and top speed for the other.
  float CarSetting::*carValue;
  Ref<GameObject> GC::*maxLevelText;
  Ref<GameObject> GC::*pricePanel;
  // Lamp i is lit when i is below the level, so the pointers must be listed from the first lamp to
  // the last.
  std::array<Ref<GameObject> GC::*, kMaxLevel> lamps;
  Ref<eng::Text> GC::*name;
  const char* russianName;
  const char* englishName;
  keys::Key<int> key;
};
// Values follow the member order of Upgrade. The level and the two costs have the same pointer
// type, so swapping them would still compile.
const Upgrade kPower{kPowerRows,
                     &GC::power_engine_lvl,
                     &GC::current_cost_money_upgrade_powerengine,
                     &GC::current_cost_goldparts_upgrade_powerengine,
                     &GC::feature_power_float,
                     &CarSetting::carPower,
                     &GC::textobj_button_upgrade_power_maxlvl,
                     &GC::buttonpanel_cost_powerupgrade,
                     {&GC::green_powerengine_lvl_1, &GC::green_powerengine_lvl_2, &GC::green_powerengine_lvl_3,
                      &GC::green_powerengine_lvl_4, &GC::green_powerengine_lvl_5, &GC::green_powerengine_lvl_6},
                     &GC::text_upgrade_powerengine_name,
                     "мощность",
                     "power",
                     keys::power_engine_lvl_save};
// Same order as kPower, with every pointer aimed at the top speed fields and widgets.
const Upgrade kSpeed{kSpeedRows,
                     &GC::maxspeed_lvl,
                     &GC::current_cost_money_upgrade_maxspeed,
                     &GC::current_cost_goldparts_upgrade_maxspeed,
                     &GC::feature_speed_float,
                     &CarSetting::LimitForwardSpeed,
                     &GC::textobj_button_upgrade_speed_maxlvl,
                     &GC::buttonpanel_cost_speedupgrade,
                     {&GC::green_maxspeed_lvl_1, &GC::green_maxspeed_lvl_2, &GC::green_maxspeed_lvl_3,
                      &GC::green_maxspeed_lvl_4, &GC::green_maxspeed_lvl_5, &GC::green_maxspeed_lvl_6},
                     &GC::text_upgrade_maxspeed_name,
                     "скорость",
                     "speed",
                     keys::maxspeed_lvl_save};

// A found part: its picture, the tuning lock it clears and the key stored.
struct FoundPart {
  std::shared_ptr<eng::Sprite> GC::*picture;
  // True means still locked, in spite of the field names; finding the part sets it to false.
  bool Upgrade_tuning::*lock;
  keys::Flag key;
};
// The position gives the identifier GiveDropToMe takes, counted from 1: 4 is spoiler 2 and 6 is
// wheel 6. Reordering rows would make callers' numbers unlock other parts.
const FoundPart kFoundParts[] = {
    {&GC::wheel03sprite, &Upgrade_tuning::unlock_wheel3, keys::unlock_wheel3_save},
    {&GC::wheel04sprite, &Upgrade_tuning::unlock_wheel4, keys::unlock_wheel4_save},
    {&GC::wheel05sprite, &Upgrade_tuning::unlock_wheel5, keys::unlock_wheel5_save},
    {&GC::spoiler02sprite, &Upgrade_tuning::unlock_spoiler2, keys::unlock_spoiler2_save},
    {&GC::spoiler03sprite, &Upgrade_tuning::unlock_spoiler3, keys::unlock_spoiler3_save},
    {&GC::wheel06sprite, &Upgrade_tuning::unlock_wheel6, keys::unlock_wheel6_save},
};

// Each scene reference is set by the world; tests may leave the ones they do
// not look at empty, so every write goes through these.
void Show(const Ref<GameObject>& go, bool active) {
  // The state is compared first because FadeStep calls this every frame, mostly with a state that
  // already holds.
  if (go && go->activeSelf() != active) go->SetActive(active);
}
void Write(const Ref<eng::Text>& label, std::string_view text) {
  if (label) label->SetText(text);
}
// A whole number written without allocating (the per-frame balances).
void WriteInt(const Ref<eng::Text>& label, int value) {
  // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion always fits.
  char buf[16];
  // to_chars writes no terminating zero, so the length has to come from the end pointer it
  // returns.
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  Write(label, {buf, static_cast<size_t>(end - buf)});
}
void Grey(const Ref<eng::Text>& label, float g) {
  if (label) label->color = {g, g, g, 1};
}
void SetBlack(const Ref<eng::Image>& image, float opacity) {
  if (image) image->color = {0, 0, 0, opacity};
}
// Maps a rating of 0 to 10 onto a horizontal scale of 0 to 1 and leaves the other two axes at full
// size.
void SetBar(const Ref<GameObject>& bar, float value) {
  if (bar) bar->transform().SetLocalScale({value / 10, 1, 1});
}

}  // namespace

// Loads fields only and touches no widgets; those are first written by Start.
void Garage_controller::Awake() {
  const bool russian = eng::UsesRussianInterface(eng::Device::systemLanguage());
  language_nomber = save_store::ReadLanguage(russian ? "ru" : "en");
  // A negative stored balance starts as 0.
  moneys = std::max(0, keys::Read(keys::moneys_save));
  gold_parts = std::max(0, keys::Read(keys::goldparts_save));
  // Set before the next line, which uses it as the upper bound for the stored count.
  secretpack_maxcount = 20;
  secretpack = std::clamp(keys::Read(keys::secretpack_save), 0, secretpack_maxcount);
  power_engine_lvl = keys::Read(keys::power_engine_lvl_save);
  maxspeed_lvl = keys::Read(keys::maxspeed_lvl_save);
  game_quality = keys::Read(keys::GameQuality);
  sound_volume = keys::Read(keys::GameSoundVolume);
}

// Puts the scene into the driving state whatever was left active in it, then covers it in black
// and fills in the texts underneath.
void Garage_controller::Start() {
  Show(main_camera, true);
  Show(garage_camera, false);
  garage_active = false;
  Show(garage_light, false);
  Show(garage_light_lamps, false);
  Show(garage_light_ceiling, false);
  panelDropActive_timer = 0;
  Show(ui_panel_find_drop, false);
  shop_slot1_give_money = 400;
  // Paid out by button_shop_change_parts_to_money for one part.
  shop_slot2_give_money = 500;
  shop_slot3_give_part = 1;
  // Slot 1 is written with the text table, in the current language.
  Write(text_shop_slot2_button, "1");
  // The same 800 is tested and charged in button_shop_change_money_to_parts, so label and price
  // must change together.
  Write(text_shop_slot3_button, "800");
  BlackOutDisplay();
  InsertAllText();
}

// The in-game balances are rewritten each frame because the income routines change moneys without
// asking for a refresh. The garage's own balance labels change only in InsertAllText.
void Garage_controller::Update() {
  const float dt = eng::Time::deltaTime;
  WriteInt(text_money_ingame, moneys);
  WriteInt(text_gold_parts_ingame, gold_parts);
  FadeStep(dt);
  // GiveDropToMe only raises the flag; the panel is shown here, and hidden in the first frame that
  // brings the total above 5 seconds.
  if (panelDropActive) {
    Show(ui_panel_find_drop, true);
    panelDropActive_timer += dt;
    if (panelDropActive_timer > 5) {
      panelDropActive_timer = 0;
      Show(ui_panel_find_drop, false);
      panelDropActive = false;
    }
  }
  // Copying the volume each frame means ChangeVol and Awake only have to set sound_volume.
  eng::AudioListener::volume = sound_volume;
  // Moves the handle without raising the value-changed event; otherwise ChangeVol would run and
  // store the volume every frame.
  if (ui_settings_sound_slider) ui_settings_sound_slider->SetValueWithoutNotify(sound_volume);
  // The flag is cleared in the frame that starts the routine. Left set, it would start another
  // endless payer each frame, and all of them would pay side by side.
  if (add_money_forPurchaseHouse1) {
    StartCoroutine(add_moneyH_1());
    add_money_forPurchaseHouse1 = false;
  }
  if (add_money_forPurchaseHouse2) {
    StartCoroutine(add_moneyH_2());
    add_money_forPurchaseHouse2 = false;
  }
  if (add_money_forPurchaseHouse3) {
    StartCoroutine(add_moneyH_3());
    add_money_forPurchaseHouse3 = false;
  }
}

// ---- The refresh ----

void Garage_controller::InsertAllText() {
  WriteInt(text_money, moneys);
  WriteInt(text_gold_parts, gold_parts);

  // The counter shows for 1 to 19 packs. With none, both panels are hidden; with 20, only the
  // complete panel is shown.
  Show(secretpack_panel, secretpack > 0 && secretpack < secretpack_maxcount);
  Show(secretpack_panel_comlete, false);
  if (secretpack >= secretpack_maxcount) {
    Show(secretpack_panel, false);
    Show(secretpack_panel_comlete, true);
    // The static flag unlocks nitro for the running game and the key records it. Both are set
    // again on each refresh with a full set, which changes nothing further.
    Nitro::nitro_unlocked = true;
    keys::Raise(keys::nitro_unlocked);
  }
  // Room for the longest case: two 11-character numbers, the slash and the terminating zero.
  char count[24];
  std::snprintf(count, sizeof count, "%d/%d", secretpack, secretpack_maxcount);
  Write(text_count_secretpack, count);

  // Has to come before the bars, because it sets the power and speed ratings that they read.
  ApplyUpgradeRows();
  // Control has no upgrade of its own: it rises from 3.6 to 10 with the sum of the two levels.
  // Levels 2 and 4 give 3.6 + 6.4 * 6 / 12 = 6.8.
  feature_control_float = 3.6f + (10.0f - 3.6f) * static_cast<float>(power_engine_lvl + maxspeed_lvl) / 12.0f;
  const std::pair<Ref<GameObject> GC::*, Ref<eng::Text> GC::*> bars[] = {
      {&GC::feature_power_line, &GC::text_feature_power_float},
      {&GC::feature_speed_line, &GC::text_feature_speed_float},
      {&GC::feature_control_line, &GC::text_feature_control_float}};
  // In the same order as the pairs above, since the loop joins the two arrays by index.
  const float values[] = {feature_power_float, feature_speed_float, feature_control_float};
  for (int i = 0; i < 3; ++i) {
    SetBar(this->*bars[i].first, values[i]);
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", values[i]);
    Write(this->*bars[i].second, text);
  }

  // Any other value leaves the tints and the engine's quality level alone. The chosen button gets
  // the darker grey.
  if (game_quality == 2 || game_quality == 1) {
    const bool low = game_quality == 2;
    Grey(text_button_quality_low, low ? 0.45f : 0.85f);
    Grey(text_button_quality_high, low ? 0.85f : 0.45f);
    // High (1) becomes engine level 3 and low (2) becomes level 1, so the game's numbers run
    // opposite to the engine's.
    eng::QualitySettings::SetQualityLevel(low ? 1 : 3, true);
  }
  // The number is stored as a float, but 0 and 1 are exact, so comparing with == works here.
  if (language_nomber == 0 || language_nomber == 1) {
    const bool russian = language_nomber == 1;
    Grey(text_button_language_en, russian ? 0.85f : 0.45f);
    Grey(text_button_language_ru, russian ? 0.45f : 0.85f);
    WriteTexts();
  }
}

// Looks up the row for each upgrade's level and spreads it over the car, the cost fields, the
// rating and the widgets. BuyLevel charges the costs left here, so this must run after each change
// of level before the next purchase.
void Garage_controller::ApplyUpgradeRows() {
  for (const Upgrade* u : {&kPower, &kSpeed}) {
    // A reference, so the clamp at the end of the loop writes back to the controller's field.
    int& level = this->*u->level;
    if (level >= 0 && level <= kMaxLevel) {
      const UpgradeRow& row = u->rows[level];
      if (main_car)
        if (auto* control = main_car->GetComponent<VehicleControl>()) control->carSetting.*u->carValue = row.carValue;
      // Kept in fields because the price labels below and BuyLevel both read them.
      this->*u->costMoney = row.money;
      this->*u->costParts = row.parts;
      this->*u->bar = row.bar;
      // The max level text and the price panel share the condition, so exactly one of them is
      // asked to show.
      Show(this->*u->maxLevelText, level == kMaxLevel);
      Show(this->*u->pricePanel, level != kMaxLevel);
      // At level 3 the first three lamps are lit and the other three are dark.
      for (int i = 0; i < kMaxLevel; ++i) Show(this->*u->lamps[i], i < level);
    }
    level = std::clamp(level, 0, kMaxLevel);
  }
  WriteInt(text_button_upgrade_power_money_cost, current_cost_money_upgrade_powerengine);
  WriteInt(text_button_upgrade_power_goldpart_cost, current_cost_goldparts_upgrade_powerengine);
  WriteInt(text_button_upgrade_speed_money_cost, current_cost_money_upgrade_maxspeed);
  WriteInt(text_button_upgrade_speed_goldpart_cost, current_cost_goldparts_upgrade_maxspeed);
}

// Called by InsertAllText only when the language is 0 or 1; within it, 1 picks Russian and the
// rest English.
void Garage_controller::WriteTexts() {
  const bool russian = language_nomber == 1;
  for (const LabelText& t : kTexts) Write(this->*t.label, russian ? t.russian : t.english);
  for (const Upgrade* u : {&kPower, &kSpeed}) {
    char name[64];
    // The level is part of the name, as in "power (3)", so the label has to be rewritten after
    // each purchase as well as after a language change.
    std::snprintf(name, sizeof name, "%s (%d)", russian ? u->russianName : u->englishName, this->*u->level);
    Write(this->*u->name, name);
  }
  for (const ScreenName& s : kScreenNames) {
    if (s.selector != selector_garage_names) continue;
    Write(text_menugarage_name, russian ? s.russian : s.english);
    if (maingarage_image) maingarage_image->SetSprite(this->*s.icon);
  }
}

// ---- Fade and notice ----

void Garage_controller::BlackOutDisplay() {
  blackout_timer = 0;
  blackout_a = 1;
  SetBlack(blackout_garage, 1);
  SetBlack(blackout_game, 1);
  BlackOutDisplay_action = true;
}

void Garage_controller::FadeStep(float dt) {
  const auto showBoth = [&](bool shown) {
    if (blackout_garage) Show(&blackout_garage->gameObject(), shown);
    if (blackout_game) Show(&blackout_game->gameObject(), shown);
  };
  // With no fade running both images are switched off, so they do not stay over the screen.
  if (!BlackOutDisplay_action) {
    showBoth(false);
    return;
  }
  showBoth(true);
  blackout_timer += dt;
  if (blackout_timer > 0.1f) {
    // The opacity is drawn before it is lowered, so the first visible step is still full black.
    // The final 0 is never drawn: the next frame hides the images instead.
    SetBlack(blackout_garage, blackout_a);
    SetBlack(blackout_game, blackout_a);
    // The clamp stops at exactly 0, which the next line takes as the end of the fade.
    blackout_a = eng::Mathf::Clamp(blackout_a - 1.4f * dt, 0.0f, 1.0f);
    if (blackout_a <= 0) BlackOutDisplay_action = false;
  }
}

void Garage_controller::GiveDropToMe(int identifier) {
  if (identifier < 1 || identifier > static_cast<int>(std::size(kFoundParts))) return;
  // Identifiers count from 1, so 4 reads index 3, which is spoiler 2.
  const FoundPart& part = kFoundParts[identifier - 1];
  if (image_drop_panel) image_drop_panel->SetSprite(this->*part.picture);
  panelDropActive = true;
  panelDropActive_timer = 0;  // each find shows the notice for its own 5 s
  // Opens the part for this session, while the key below is what Upgrade_tuning::Awake reads at
  // the next start. The lock picture goes away only at the next tuning refresh.
  if (auto* tuning = GetComponent<Upgrade_tuning>()) tuning->*part.lock = false;
  keys::Raise(part.key);
}

// ---- Income ----

eng::Routine Garage_controller::add_moneyH_1() {
  for (;;) {
    co_await eng::WaitForSeconds(1.8f);
    moneys += 3;
  }
}
// About 60 a minute, on the same terms as the first house.
eng::Routine Garage_controller::add_moneyH_2() {
  for (;;) {
    co_await eng::WaitForSeconds(1.0f);
    moneys += 1;
  }
}
// About 40 a minute.
eng::Routine Garage_controller::add_moneyH_3() {
  for (;;) {
    co_await eng::WaitForSeconds(1.5f);
    moneys += 1;
  }
}

// ---- Navigation ----

void Garage_controller::ClickSound() {
  if (auto* source = GetComponent<eng::AudioSource>()) {
    source->clip = click_sound;
    source->Play();
  }
}

void Garage_controller::RefreshTuning() {
  if (auto* tuning = GetComponent<Upgrade_tuning>()) tuning->InsertAllParametrs();
}

// Does not touch the shop and settings panels; button_garage_enter closes those itself.
void Garage_controller::ShowScreen(int selector, bool main, bool upgrade, bool tuning) {
  // Set before the refresh, because WriteTexts picks the header's name and picture by this number.
  selector_garage_names = selector;
  RefreshTuning();
  InsertAllText();
  BlackOutDisplay();
  Show(ui_mainpanel, main);
  // The ratings panel accompanies the main and upgrade screens and makes way for tuning.
  Show(ui_leftfeaturepanel, !tuning);
  Show(ui_upgradepanel, upgrade);
  Show(ui_tuningpanel, tuning);
}

// Each tab's text and picture share one condition, so a single call both shows the new header and
// hides the other two.
void Garage_controller::ShowHeaders(Tab tab) {
  Show(my_garage_text, tab == Tab::MyGarage);
  Show(my_garage_avatar, tab == Tab::MyGarage);
  Show(shop_text, tab == Tab::Shop);
  Show(shop_avatar, tab == Tab::Shop);
  Show(setting_text, tab == Tab::Setting);
  Show(setting_avatar, tab == Tab::Setting);
}

void Garage_controller::button_garage_enter() {
  ClickSound();
  garage_active = true;
  Show(garage_light, true);
  Show(garage_light_lamps, true);
  Show(garage_light_ceiling, true);
  Show(main_camera, false);
  Show(garage_camera, true);
  // The interface roots go first, so the driving and walking controls are
  // let go before the screen is built.
  Show(ui_game, false);
  Show(ui_garage, true);
  ShowScreen(1, true, false, false);
  Show(ui_shoppanel, false);
  Show(ui_settingpanel, false);
  ShowHeaders(Tab::MyGarage);
}

void Garage_controller::button_garage_exit() {
  ClickSound();
  garage_active = false;
  Show(main_camera, true);
  Show(garage_camera, false);
  BlackOutDisplay();
  Show(ui_game, true);
  Show(ui_garage, false);
  // Only raises a request; closing the prompt is left to UIGame_promt.
  UIGame_promt::close_window_promt = true;
}

void Garage_controller::button_upgrade_enter() {
  ClickSound();
  ShowScreen(2, false, true, false);
}

void Garage_controller::button_upgrade_exit_to_maingarage() {
  ClickSound();
  ShowScreen(1, true, false, false);
}

void Garage_controller::button_tuning_enter() {
  ClickSound();
  ShowScreen(4, false, false, true);
  // Tuning opens on the wheel menu. This runs after ShowScreen and refreshes the tuning widgets
  // and the garage texts once more.
  if (auto* tuning = GetComponent<Upgrade_tuning>()) tuning->button_select_menu_changewheels();
}

void Garage_controller::button_tuning_exit_to_upgrademenu() {
  ClickSound();
  ShowScreen(2, false, true, false);
}

// Besides the shop button, this is where a refused purchase ends up, from the engine upgrades, the
// exchanges and the tuning items. It lays the shop over the current screen without changing
// selector_garage_names.
void Garage_controller::button_shop_enter() {
  ClickSound();
  Show(ui_shoppanel, true);
  ShowHeaders(Tab::Shop);
}

void Garage_controller::button_shop_exit() {
  ClickSound();
  Show(ui_shoppanel, false);
  ShowHeaders(Tab::MyGarage);
}

void Garage_controller::button_setting_enter() {
  ClickSound();
  Show(ui_settingpanel, true);
  Show(ui_shoppanel, false);
  ShowHeaders(Tab::Setting);
}

void Garage_controller::button_setting_exit() {
  ClickSound();
  Show(ui_settingpanel, false);
  Show(ui_shoppanel, false);
  ShowHeaders(Tab::MyGarage);
}

// ---- Shop ----

void Garage_controller::StoreWallet() const {
  // Both balances are written together because an exchange changes both.
  eng::Prefs::SetInt(keys::moneys_save, moneys);
  eng::Prefs::SetInt(keys::goldparts_save, gold_parts);
}

// Raises a request for reclam_controller; no reward is paid here.
void Garage_controller::button_shop_watch_free_ads() {
  ClickSound();
  reclam_controller::reclam_video_on = true;
}

// Trades one part for shop_slot2_give_money: 3 parts and 200 money become 2 parts and 700 money.
void Garage_controller::button_shop_change_parts_to_money() {
  ClickSound();
  // Without a part nothing is taken, and the shop is shown again with its header.
  if (gold_parts < 1) {
    button_shop_enter();
    return;
  }
  moneys += shop_slot2_give_money;
  gold_parts -= 1;
  StoreWallet();
  InsertAllText();
}

void Garage_controller::button_shop_change_money_to_parts() {
  ClickSound();
  // Exactly 800 is enough and leaves a balance of 0.
  if (moneys < 800) {
    button_shop_enter();
    return;
  }
  moneys -= 800;
  gold_parts += 1;
  StoreWallet();
  InsertAllText();
}

void Garage_controller::button_shop_clicksound() { ClickSound(); }

// ---- Settings ----

void Garage_controller::button_quality(int quality) {
  // Choosing the current quality does nothing at all, not even the click.
  if (quality == game_quality) return;
  ClickSound();
  game_quality = quality;
  eng::Prefs::SetInt(keys::GameQuality, quality);
  RefreshTuning();
  InsertAllText();
}

void Garage_controller::button_language(int language) {
  // The parameter is whole while the field and its stored value are floats, hence the casts.
  if (static_cast<float>(language) == language_nomber) return;
  ClickSound();
  language_nomber = static_cast<float>(language);
  eng::Prefs::SetFloat(keys::language, language_nomber);
  RefreshTuning();
  InsertAllText();
}

// Only records the new volume; Update passes it to the listener.
void Garage_controller::ChangeVol() {
  sound_volume = ui_settings_sound_slider->value();
  eng::Prefs::SetFloat(keys::GameSoundVolume, sound_volume);
}

void Garage_controller::button_privacy_policy() {
  ClickSound();
  eng::Device::OpenURL(eng::settings::privacy_policy_url);
}

// ---- Engine upgrades ----

namespace {
// Sells one level of either upgrade at the prices the last refresh copied into the cost fields.
// With 1000 money and 2 parts, power level 0 costs 600 and 1, leaving 400 money, 1 part and level
// 1.
void BuyLevel(GC& gc, const Upgrade& u) {
  const int money = gc.*u.costMoney, parts = gc.*u.costParts;
  // Both balances must cover the price before either is touched, so a refusal takes nothing.
  if (GC::moneys < money || GC::gold_parts < parts) {
    gc.button_shop_enter();
    return;
  }
  GC::moneys -= money;
  GC::gold_parts -= parts;
  int& level = gc.*u.level;
  // Keeps the level inside the row tables.
  level = std::min(level + 1, kMaxLevel);
  eng::Prefs::SetInt(u.key, level);
  eng::Prefs::SetInt(keys::moneys_save, GC::moneys);
  eng::Prefs::SetInt(keys::goldparts_save, GC::gold_parts);
  auto* tuning = gc.GetComponent<Upgrade_tuning>();
  if (tuning) tuning->InsertAllParametrs();
  // This is the step that gives the car its new value and loads the next level's price.
  gc.InsertAllText();
  if (tuning) tuning->DapCar();
}
}  // namespace

void Garage_controller::button_upgrade_powerengine() {
  ClickSound();
  BuyLevel(*this, kPower);
}

void Garage_controller::button_upgrade_maxspeed() {
  ClickSound();
  BuyLevel(*this, kSpeed);
}

}  // namespace game
