#pragma once
// Tuning of the player's car: six wheel sets, four paints and a random one,
// three window tints, three suspension heights and three spoilers. Restores
// the choices when it is created, applies them to the driving car and the
// garage's display car, sells them, and keeps the tuning menus' buttons,
// check marks, lock marks and price panels in step with the choices.
// It sits after the garage controller on the same object and plays its
// sounds on that object's audio source.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/color.h"

namespace eng {
class AudioClip;
class GameObject;
class Image;
class Material;
class Text;
}  // namespace eng

namespace game {

class Upgrade_tuning : public eng::Component {
  using Obj = eng::Ref<eng::GameObject>;
  using Label = eng::Ref<eng::Text>;

 public:
  // Cars and materials.
  Obj main_game_car, garage_car, garage_car_body;
  Obj game_car_wheel_FR_collider, game_car_wheel_FL_collider, game_car_wheel_BR_collider,
      game_car_wheel_BL_collider;  // found at run time
  std::shared_ptr<eng::Material> car_body, car_glass;  // shared by both cars

  // Current choices.
  int my_wheels = 1;      // 1 … 6
  int my_color = 2;       // 1 … 4 fixed, 5 random
  int my_suspension = 1;  // 1 neutral, 2 down, 3 up
  int my_tinted = 1;      // 1 light, 2 middle, 3 dark
  int my_spoiler = 1;     // 1 none, 2 … 4 spoilers 1 … 3

  // Menus.
  Obj Panel_wheelpanels, Panel_colorpanels, Panel_tintedpanels, Panel_suspenspanels, Panel_spoilerpanels;
  std::string select_text_eng, select_text_rus, select_text_multilang;
  eng::Ref<eng::Image> icon_wheel_select, icon_color_select, icon_tinted_select, icon_suspens_select,
      icon_spoiler_select;
  Label text_change_wheels, text_change_color, text_change_tinted, text_change_suspens, text_change_spoiler;

  // Wheels.
  Obj game_wheel_01_FL, game_wheel_01_FR, game_wheel_01_BL, game_wheel_01_BR;
  Obj game_wheel_02_FL, game_wheel_02_FR, game_wheel_02_BL, game_wheel_02_BR;
  Obj game_wheel_03_FL, game_wheel_03_FR, game_wheel_03_BL, game_wheel_03_BR;
  Obj game_wheel_04_FL, game_wheel_04_FR, game_wheel_04_BL, game_wheel_04_BR;
  Obj game_wheel_05_FL, game_wheel_05_FR, game_wheel_05_BL, game_wheel_05_BR;
  Obj game_wheel_06_FL, game_wheel_06_FR, game_wheel_06_BL, game_wheel_06_BR;
  Obj garage_group_wheels1, garage_group_wheels2, garage_group_wheels3, garage_group_wheels4,
      garage_group_wheels5, garage_group_wheels6;
  Obj Image_ok_corner_wheel1, Image_ok_corner_wheel2, Image_ok_corner_wheel3, Image_ok_corner_wheel4,
      Image_ok_corner_wheel5, Image_ok_corner_wheel6;
  Obj Image_block_corner_wheel3, Image_block_corner_wheel4, Image_block_corner_wheel5, Image_block_corner_wheel6;
  Obj Button_select_wheel1, Button_select_wheel2, Button_select_wheel3, Button_select_wheel4, Button_select_wheel5,
      Button_select_wheel6;
  Obj panel_cost_in_wheel2, panel_cost_in_wheel3, panel_cost_in_wheel4, panel_cost_in_wheel5, panel_cost_in_wheel6;
  Label text_cost_moneys_wheel2, text_cost_moneys_wheel3, text_cost_moneys_wheel4, text_cost_moneys_wheel5,
      text_cost_moneys_wheel6;
  Label text_wheel1_select, text_wheel2_select, text_wheel3_select, text_wheel4_select, text_wheel5_select,
      text_wheel6_select;
  int cost_wheel2 = 0, cost_wheel3 = 0, cost_wheel4 = 0, cost_wheel5 = 0, cost_wheel6 = 0;
  bool unlock_wheel3 = true, unlock_wheel4 = true, unlock_wheel5 = true, unlock_wheel6 = true;  // still locked
  bool wheel2_purchased = false, wheel3_purchased = false, wheel4_purchased = false, wheel5_purchased = false,
       wheel6_purchased = false;

  // Paint.
  Obj Image_ok_corner_color1, Image_ok_corner_color2, Image_ok_corner_color3, Image_ok_corner_color4;
  Obj Button_select_color1, Button_select_color2, Button_select_color3, Button_select_color4,
      Button_select_colorrandom;
  Label text_cost_moneys_color1, text_cost_moneys_color2, text_cost_moneys_color3, text_cost_moneys_color4,
      text_cost_moneys_colorrandom;
  int cost_all_colors = 0;
  eng::Color car_color_1, car_color_2, car_color_3, car_color_4;
  float random_color_r = 0, random_color_g = 0, random_color_b = 0;  // whole numbers 0 … 99

  // Tint.
  Obj Image_ok_corner_tinted0, Image_ok_corner_tinted50, Image_ok_corner_tinted90;
  Obj Button_select_tinted0, Button_select_tinted50, Button_select_tinted90;
  Label text_cost_moneys_tinted0, text_cost_moneys_tinted50, text_cost_moneys_tinted90;
  int cost_all_tinted = 0;

  // Suspension.
  Obj Image_ok_corner_suspens_neutral, Image_ok_corner_suspens_down, Image_ok_corner_suspens_up;
  Obj Button_select_suspens_neutral, Button_select_suspens_down, Button_select_suspens_up;
  Label text_cost_moneys_suspens_neutral, text_cost_moneys_suspens_down, text_cost_moneys_suspens_up;
  int cost_all_suspens = 0;

  // Spoilers.
  Obj game_car_spoiler1, game_car_spoiler2, game_car_spoiler3;
  Obj garage_car_spoiler1, garage_car_spoiler2, garage_car_spoiler3;
  Obj Image_ok_corner_nospoiler, Image_ok_corner_spoiler1, Image_ok_corner_spoiler2, Image_ok_corner_spoiler3;
  Obj Image_block_corner_spoiler2, Image_block_corner_spoiler3;
  Obj Button_select_nospoiler, Button_select_spoiler1, Button_select_spoiler2, Button_select_spoiler3;
  Obj panel_cost_in_spoiler1, panel_cost_in_spoiler2, panel_cost_in_spoiler3;
  Label text_cost_moneys_spoiler1, text_cost_moneys_spoiler2, text_cost_moneys_spoiler3;
  Label text_nospoiler_select, text_spoiler1_select, text_spoiler2_select, text_spoiler3_select;
  int cost_spoiler1 = 0, cost_spoiler2 = 0, cost_spoiler3 = 0;
  bool unlock_spoiler2 = true, unlock_spoiler3 = true;  // still locked
  bool spoiler1_purchased = false, spoiler2_purchased = false, spoiler3_purchased = false;

  // Sounds.
  std::shared_ptr<eng::AudioClip> click_sound, purchased_sound, install_sound, painting_sound;

  // The driving car's wheel models, set by set (FL, FR, BL, BR), and its
  // spoilers: the fields the scene fills from the car's model.
  static Obj Upgrade_tuning::* const kCarWheelModels[6][4];
  static Obj Upgrade_tuning::* const kCarSpoilers[3];

  void Awake() override;  // restores the choices and applies them
  void Start() override;  // places the display car, writes the prices

  // Bound to the tuning menus.
  void button_select_menu_changewheels();
  void button_select_menu_changecolors();
  void button_select_menu_changetinted();
  void button_select_menu_changesuspens();
  void button_select_menu_changespoiler();
  void button_select_wheel_01();
  void button_select_wheel_02();
  void button_select_wheel_03();
  void button_select_wheel_04();
  void button_select_wheel_05();
  void button_select_wheel_06();
  void button_select_color(int nomber_color);
  void button_select_tinted(int nomber_tinted);
  void button_select_suspension(int nomber_suspens);
  void button_select_no_spoiler();
  void button_select_spoiler_1();
  void button_select_spoiler_2();
  void button_select_spoiler_3();

  // Refreshes every tuning widget from the current choices.
  void InsertAllParametrs();
  // Lifts the display car by 0.2 so that it drops back visibly.
  void DapCar();
  void AssignColor();
  void AssignTinted();
  void AssignSpoiler();
  void AssignSuspension();

 private:
  eng::Routine SearchAndAssignWheelsColliders();
  void Play(const std::shared_ptr<eng::AudioClip>& clip);
  void OpenMenu(int menu);
  void SelectWheel(int set);       // 1 … 6
  void SelectSpoiler(int spoiler);  // 1 none, 2 … 4
  // Paint, tint and suspension are paid each time: false (and the shop
  // opens) when the money is short, else the sound plays and it is paid.
  bool Pay(int price, const std::shared_ptr<eng::AudioClip>& sound);
  // Wheel sets and spoilers are bought once, then fitted for free.
  template <class Item>
  bool FitOnce(const Item& item);
  void AfterChange();
};

}  // namespace game
