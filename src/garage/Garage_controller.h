#pragma once
// The wallet, the language and the garage: loads the balances and the
// player's settings when it is created, opens and closes the garage and
// moves among its screens, shop and settings, writes every garage text in
// the current language, sells the engine upgrades, fades the screen in from
// black after each change of screen, shows the part-found notice and pays
// the income of bought houses.
#include <memory>

#include "platform/core/class_values.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {
class AudioClip;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace eng

namespace game {

class Garage_controller : public eng::Component {
 public:
  inline static int moneys = 0;       // money balance
  inline static int gold_parts = 0;   // parts balance
  inline static int secretpack = 0;   // secret packs collected, 0 … 20
  inline static int secretpack_maxcount = 20;
  inline static int game_quality = 0;  // 1 high, 2 low

  float language_nomber = 0;      // 0 English, 1 Russian
  float sound_volume = 0.7f;      // master volume, 0 … 1
  bool garage_active = false;     // the garage screen is open
  int selector_garage_names = 1;  // the header names screen 1 main, 2 upgrades, 4 tuning
  float feature_power_float = 0, feature_speed_float = 0, feature_control_float = 0;  // 0 … 10
  int power_engine_lvl = 0;  // engine upgrade levels, 0 … 6
  int maxspeed_lvl = 0;
  int current_cost_money_upgrade_powerengine = 0, current_cost_goldparts_upgrade_powerengine = 0;
  int current_cost_money_upgrade_maxspeed = 0, current_cost_goldparts_upgrade_maxspeed = 0;
  int shop_slot1_give_money = 0, shop_slot2_give_money = 0, shop_slot3_give_part = 0;
  bool panelDropActive = false;  // the part-found notice is showing
  float panelDropActive_timer = 0;
  bool BlackOutDisplay_action = false;  // a fade from black is running
  float blackout_timer = 0, blackout_a = 0;
  // Requests to start a house's income routine, cleared when it starts.
  bool add_money_forPurchaseHouse1 = false, add_money_forPurchaseHouse2 = false,
       add_money_forPurchaseHouse3 = false;

  // Interface roots and garage panels.
  eng::Ref<eng::GameObject> ui_game, ui_garage;
  eng::Ref<eng::GameObject> ui_mainpanel, ui_upgradepanel, ui_tuningpanel, ui_leftfeaturepanel, ui_shoppanel,
      ui_settingpanel, ui_panel_find_drop;
  // Tab headers: one text and one picture shown at a time.
  eng::Ref<eng::GameObject> my_garage_text, shop_text, setting_text, my_garage_avatar, shop_avatar, setting_avatar;
  eng::Ref<eng::Image> maingarage_image;
  std::shared_ptr<eng::Sprite> maingarage_icon, upgrademenu_icon, tuningmenu_icon;
  eng::Ref<eng::GameObject> garage_light, garage_light_lamps, garage_light_ceiling;
  eng::Ref<eng::GameObject> main_camera, garage_camera;
  eng::Ref<eng::GameObject> main_car;  // its VehicleControl takes the upgrade values
  // The part-found notice.
  eng::Ref<eng::Image> image_drop_panel;
  std::shared_ptr<eng::Sprite> wheel03sprite, wheel04sprite, wheel05sprite, wheel06sprite, spoiler02sprite,
      spoiler03sprite;
  eng::Ref<eng::GameObject> secretpack_panel, secretpack_panel_comlete;
  eng::Ref<eng::GameObject> feature_power_line, feature_speed_line, feature_control_line;  // scaled bars
  // Upgrade widgets: the "max lvl" text, the price panel and six lamps each.
  eng::Ref<eng::GameObject> textobj_button_upgrade_power_maxlvl, textobj_button_upgrade_speed_maxlvl;
  eng::Ref<eng::GameObject> buttonpanel_cost_powerupgrade, buttonpanel_cost_speedupgrade;
  eng::Ref<eng::GameObject> green_powerengine_lvl_1, green_powerengine_lvl_2, green_powerengine_lvl_3,
      green_powerengine_lvl_4, green_powerengine_lvl_5, green_powerengine_lvl_6;
  eng::Ref<eng::GameObject> green_maxspeed_lvl_1, green_maxspeed_lvl_2, green_maxspeed_lvl_3, green_maxspeed_lvl_4,
      green_maxspeed_lvl_5, green_maxspeed_lvl_6;
  eng::Ref<eng::Slider> ui_settings_sound_slider;
  eng::Ref<eng::Image> blackout_garage, blackout_game;
  std::shared_ptr<eng::AudioClip> click_sound;

  // Labels written by the code.
  eng::Ref<eng::Text> text_money, text_gold_parts, text_money_ingame, text_gold_parts_ingame;
  eng::Ref<eng::Text> text_count_secretpack;
  eng::Ref<eng::Text> text_feature_power_float, text_feature_speed_float, text_feature_control_float;
  eng::Ref<eng::Text> text_button_upgrade_power_money_cost, text_button_upgrade_power_goldpart_cost,
      text_button_upgrade_speed_money_cost, text_button_upgrade_speed_goldpart_cost;
  eng::Ref<eng::Text> text_shop_slot1_button, text_shop_slot2_button, text_shop_slot3_button;
  // Labels of the text table, in both languages.
  eng::Ref<eng::Text> text_menugarage_name, text_menugarage_name_shop, text_menugarage_name_setting;
  eng::Ref<eng::Text> text_button_back_to_game, text_button_back_to_maingarage, text_button_back_to_menuupgrades;
  eng::Ref<eng::Text> text_button_menuupgrades, text_button_menutuning, text_button_menushop;
  eng::Ref<eng::Text> text_feature_power, text_feature_speed, text_feature_control;
  eng::Ref<eng::Text> text_upgrade_powerengine_name, text_upgrade_maxspeed_name, text_upgrade_tuning_name;
  eng::Ref<eng::Text> text_button_upgrade_power_maxlvl, text_button_upgrade_speed_maxlvl;
  eng::Ref<eng::Text> text_shop_slot1_name, text_shop_slot2_name, text_shop_slot3_name, text_shop_button_back;
  eng::Ref<eng::Text> text_quality_graphic, text_button_quality_low, text_button_quality_high;
  eng::Ref<eng::Text> text_language_game, text_button_language_en, text_button_language_ru;
  eng::Ref<eng::Text> text_sound_volume, text_privacypolicy, text_button_settings_back;
  eng::Ref<eng::Text> text_drop_unlock;
  eng::Ref<eng::Text> text_changewheels, text_changecolors, text_changetinted, text_changesuspension,
      text_changespoiler;
  eng::Ref<eng::Text> text_nitro_complete, text_nitro_unlocked;
  eng::Ref<eng::Text> text_garage_button;                // the driving interface's garage button
  eng::Ref<eng::Text> text_near_road1, text_near_road2;  // the car finder's error panel

  void Awake() override;  // language, wallet (clamped), levels, quality and volume
  void Start() override;  // garage closed, shop slots, fade in, refresh
  void Update() override;

  // The refresh: balances, packs, upgrade rows, bars, tints, quality and texts.
  void InsertAllText();
  // Starts a fade in from black (again from full black during a fade).
  void BlackOutDisplay();
  // Unlocks the found part 1 … 6 and shows the notice; other numbers do nothing.
  void GiveDropToMe(int identifier);

  // Bound to the garage's buttons.
  void button_garage_enter();
  void button_garage_exit();
  void button_upgrade_enter();
  void button_upgrade_exit_to_maingarage();
  void button_tuning_enter();
  void button_tuning_exit_to_upgrademenu();
  void button_shop_enter();
  void button_shop_exit();
  void button_setting_enter();
  void button_setting_exit();
  void button_shop_watch_free_ads();
  void button_shop_change_parts_to_money();
  void button_shop_change_money_to_parts();
  void button_shop_clicksound();
  void button_quality(int quality);
  void button_language(int language);
  void button_privacy_policy();
  void ChangeVol();  // the volume slider's value-changed handler
  void button_upgrade_powerengine();
  void button_upgrade_maxspeed();

 private:
  eng::Routine add_moneyH_1();
  eng::Routine add_moneyH_2();
  eng::Routine add_moneyH_3();

  void ClickSound();
  void StoreWallet() const;
  void RefreshTuning();
  void ApplyUpgradeRows();
  void WriteTexts();
  // Shows the panels of a garage screen and names it in the header.
  void ShowScreen(int selector, bool main, bool upgrade, bool tuning);
  enum class Tab { MyGarage, Shop, Setting };
  void ShowHeaders(Tab tab);
  void FadeStep(float dt);

  inline static eng::ClassValues::Registrar reset_{[] {
    moneys = gold_parts = secretpack = game_quality = 0;
    secretpack_maxcount = 20;
  }};
};

}  // namespace game
