// The garage canvas, laid out at 1920 × 1080 and scaled by the screen's
// height: the header with the tab's name and the balances along the top
// (Panel_buttons_group), the ratings on the left (Panel_left_feature), the
// main screen's buttons along the bottom (Panel_DOWN_mainpanel_garage), the
// upgrade cards on the right (Panel_upgrade_elements), the tuning menus, and
// the shop and settings windows in the middle (int_shop_panel,
// int_setting_panel). Panels are dark and translucent so the car shows.
#include <array>
#include <string>

#include "content/garage/garage_keys.h"
#include "content/garage/garage_sprites.h"
#include "content/garage/garage_ui.h"
#include "content/garage/ui_kit.h"
#include "garage/Garage_controller.h"
#include "garage/Upgrade_tuning.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace content::garage {
namespace {

using eng::GameObject;
using eng::KeyCode;
using eng::TextAnchor;
using game::Garage_controller;
using GC = Garage_controller;
using Obj = eng::Ref<GameObject>;
using namespace ui;

// Anchors are fractions of the parent with y up, and a box's offset is counted from its anchor, so
// boxes hung from the top need a negative y.
constexpr eng::Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kCentre{0.5f, 0.5f};

// Builds the canvas one screen at a time and stores in the controller the widgets that are read,
// retinted or switched later. It lives only while BuildGarageUi runs, so click handlers may hold
// the controller but not the builder.
struct Builder {
  GC& gc;
  GameObject& canvas;
  Buttons screen;   // keys of the three screens
  Buttons overlay;  // keys of the shop and the settings
  Buttons always;   // keys of the header
  // Back buttons, frontmost screen first. Escape is answered through this list, which is why the
  // back buttons made below get no key of their own.
  TopmostBack& back;

  // Binds a controller method without arguments as a click handler. Methods that take a choice,
  // such as button_quality, go through eng::Call directly.
  auto To(void (GC::*m)()) { return eng::Call(&gc, m); }

  // A coin or part icon with a price beside it.
  eng::Text& Price(GameObject& parent, const char* icon, const std::string& name, const Box& box) {
    GameObject& area = Area(parent, name + "_price", box);
    Picture(area, "icon", Art(icon), {{0, 0.5f}, {box.size.y, box.size.y}, {box.size.y / 2, 0}});
    // The icon is a square as high as the box, and the text takes the rest after a gap of 8. For a
    // box of 250 by 64 the text is 178 wide and centred at 161, so it runs from 72 to 250.
    return Label(area, name, "0", box.size.y * 0.8f, {{0, 0.5f}, {box.size.x - box.size.y - 8, box.size.y},
                                                       {box.size.y + 8 + (box.size.x - box.size.y - 8) / 2, 0}},
                 TextAnchor::MiddleLeft);
  }

  void Header() {
    GameObject& bar = Area(canvas, "Panel_buttons_group", {kTop, {1920, 150}, {0, -75}});
    // Anchored to both top corners, the bar spans the canvas at any width; the fixed 1920 would
    // stop short on screens wider than 16:9. Its contents hang from the left or the right end.
    bar.GetComponent<eng::RectTransform>()->Stretch({0, 1}, {1, 1}, 0, -150, 0, 0);
    GameObject& title = Panel(bar, "header", {{0, 0.5f}, {560, 110}, {300, 0}});
    // Pointers to the controller's fields, so one loop can fill them for the three tabs. The tabs
    // share one place in the title panel, so only one text and its avatar may be active at a time;
    // the build ends with the garage pair shown.
    struct Tab {
      const char* name;
      const char* avatar;
      Obj GC::*text;
      Obj GC::*picture;
      eng::Ref<eng::Text> GC::*label;
      const char* english;
    };
    const Tab tabs[] = {{"my_garage_text", "my_garage_avatar", &GC::my_garage_text, &GC::my_garage_avatar,
                         &GC::text_menugarage_name, "my garage"},
                        {"shop_text", "shop_avatar", &GC::shop_text, &GC::shop_avatar, &GC::text_menugarage_name_shop, "shop"},
                        {"setting_text", "setting_avatar", &GC::setting_text, &GC::setting_avatar,
                         &GC::text_menugarage_name_setting, "settings"}};
    const char* avatars[] = {"garage", "coin", "gear"};
    for (int i = 0; i < 3; ++i) {
      GameObject& text = Area(title, tabs[i].name, {{0, 0.5f}, {420, 100}, {330, 0}});
      gc.*tabs[i].label = &Label(text, tabs[i].name + std::string("_label"), tabs[i].english, 56,
                                 {kCentre, {400, 90}}, TextAnchor::MiddleLeft);
      GameObject& avatar = Area(title, tabs[i].avatar, {{0, 0.5f}, {90, 90}, {65, 0}});
      eng::Image& picture = Picture(avatar, "picture", Art(avatars[i]), {kCentre, {90, 90}}, kGold);
      // Only the garage tab hands over the image itself as well as its object, so its sprite can
      // be exchanged. The icons stored after the loop are finished sprites, so an exchange needs
      // no drawing.
      if (i == 0) gc.maingarage_image = &picture;
      gc.*tabs[i].text = &text;
      gc.*tabs[i].picture = &avatar;
    }
    gc.maingarage_icon = Art("garage");
    gc.upgrademenu_icon = Art("part");
    gc.tuningmenu_icon = Art("wheel1");

    // Measured from the right end, the settings button reaches to 115, the shop button covers 145
    // to 345 and the wallet 360 to 920. Widening one of them means moving its neighbours.
    GameObject& wallet = Panel(bar, "wallet", {{1, 0.5f}, {560, 110}, {-640, 0}});
    gc.text_money = &Price(wallet, "coin", "text_money", {kLeft, {250, 64}, {150, 0}});
    gc.text_gold_parts = &Price(wallet, "part", "text_gold_parts", {kLeft, {220, 64}, {420, 0}});

    // B and O go into the header's own key list. CoveredKeys is given the screen list alone, so an
    // open window does not cover these two. The caption is a separate label because the controller
    // needs its Text.
    eng::Button& shop = always.Make(bar, "button_shop", {{1, 0.5f}, {200, 110}, {-245, 0}}, kGreen,
                                    To(&GC::button_shop_enter), KeyCode::B, "");
    Picture(shop.gameObject(), "icon", Art("coin"), {{0, 0.5f}, {50, 50}, {40, 0}});
    gc.text_button_menushop = &Label(shop.gameObject(), "text_button_menushop", "shop", 38, {{0, 0.5f}, {120, 70}, {125, 0}});
    eng::Button& settings = always.Make(bar, "button_settings", {{1, 0.5f}, {110, 110}, {-60, 0}}, kCard,
                                        To(&GC::button_setting_enter), KeyCode::O, "");
    Picture(settings.gameObject(), "icon", Art("gear"), {kCentre, {64, 64}});
  }

  void Ratings() {
    GameObject& panel = Panel(canvas, "Panel_left_feature", {kLeft, {560, 470}, {310, 40}});
    struct Row {
      eng::Ref<eng::Text> GC::*name;
      const char* english;
      Obj GC::*bar;
      eng::Ref<eng::Text> GC::*value;
    };
    const Row rows[] = {{&GC::text_feature_power, "power", &GC::feature_power_line, &GC::text_feature_power_float},
                        {&GC::text_feature_speed, "speed", &GC::feature_speed_line, &GC::text_feature_speed_float},
                        {&GC::text_feature_control, "control", &GC::feature_control_line, &GC::text_feature_control_float}};
    for (int i = 0; i < 3; ++i) {
      // Row centres are 170, 70 and -30. The name and the value stand 18 above the centre and the
      // bar 25 below it.
      const float y = 170 - 100.0f * static_cast<float>(i);
      gc.*rows[i].name = &Label(panel, rows[i].english, rows[i].english, 40, {kCentre, {380, 50}, {-60, y + 18}},
                                TextAnchor::MiddleLeft);
      gc.*rows[i].value = &Label(panel, std::string(rows[i].english) + "_value", "0.0", 40,
                                 {kCentre, {110, 50}, {205, y + 18}}, TextAnchor::MiddleRight);
      GameObject& track = Panel(panel, std::string(rows[i].english) + "_track", {kCentre, {500, 22}, {0, y - 25}},
                                {1, 1, 1, 0.12f});
      GameObject& fill = Panel(track, std::string(rows[i].english) + "_line", {{0, 0.5f}, {500, 22}, {0, 0}}, kGold);
      // The pivot also places the bar: with a centred one the fill would sit on the track's left
      // end and reach from -250 to 250, while this one makes it cover 0 to 500, exactly the track.
      fill.GetComponent<eng::RectTransform>()->pivot = {0, 0.5f};  // grows from the left
      gc.*rows[i].bar = &fill;
    }
    GameObject& packs = Area(panel, "secretpack_panel", {kBottom, {500, 60}, {0, 45}});
    Picture(packs, "star", Art("star"), {kLeft, {50, 50}, {25, 0}}, kGold);
    gc.text_count_secretpack = &Label(packs, "text_count_secretpack", "0/20", 40, {kLeft, {400, 56}, {260, 0}},
                                      TextAnchor::MiddleLeft);
    gc.secretpack_panel = &packs;
    // Lies in the same box as the counter built above, so only one of the two can be read at a
    // time. The build hides neither; the controller gets both objects to choose between.
    GameObject& complete = Area(panel, "secretpack_panel_comlete", {kBottom, {500, 60}, {0, 45}});
    Picture(complete, "star", Art("star"), {kLeft, {50, 50}, {25, 0}}, kGold);
    gc.text_nitro_complete = &Label(complete, "text_nitro_complete", "complete", 34, {kLeft, {170, 56}, {150, 0}},
                                    TextAnchor::MiddleLeft, kGold);
    gc.text_nitro_unlocked = &Label(complete, "text_nitro_unlocked", "nitro unlocked", 34, {kLeft, {260, 56}, {370, 0}},
                                    TextAnchor::MiddleLeft);
    gc.secretpack_panel_comlete = &complete;
    gc.ui_leftfeaturepanel = &panel;
  }

  void MainScreen() {
    GameObject& panel = Area(canvas, "Panel_DOWN_mainpanel_garage", {kBottom, {1920, 170}, {0, 95}});
    // Spans the bottom edge, so "to game" keeps to the left corner and "upgrades" to the right one
    // on any screen shape.
    panel.GetComponent<eng::RectTransform>()->Stretch({0, 0}, {1, 0}, 0, 10, 0, -170);
    eng::Button& toGame = screen.Make(panel, "button_back_to_game", {{0, 0.5f}, {330, 120}, {205, 0}}, kCard,
                                      To(&GC::button_garage_exit), KeyCode::None, "");
    gc.text_button_back_to_game = &Label(toGame.gameObject(), "text_button_back_to_game", "to game", 44,
                                         {kCentre, {280, 90}});
    eng::Button& upgrades = screen.Make(panel, "button_upgrades", {{1, 0.5f}, {400, 120}, {-240, 0}}, kButton,
                                        To(&GC::button_upgrade_enter), KeyCode::U, "");
    gc.text_button_menuupgrades = &Label(upgrades.gameObject(), "text_button_menuupgrades", "upgrades", 48,
                                         {kCentre, {340, 90}});
    EscHint(toGame);
    gc.ui_mainpanel = &panel;
    // Appended, while the other screens insert at the front. After the whole build the order is
    // settings, shop, tuning, upgrades, main screen, so a window closes before the screen beneath
    // it.
    back.backs.emplace_back(&toGame);  // the last step back
  }

  // A caption only: it tells the player about the key, and the button reacts to it through its
  // place in the back list.
  void EscHint(eng::Button& b) {
    GameObject& corner = Area(b.gameObject(), "key", {{1, 1}, {60, 30}, {-34, -18}});
    Label(corner, "label", "Esc", 22, {kCentre, {60, 30}}, TextAnchor::MiddleCenter, {1, 1, 1, 0.75f});
  }

  // Builds the power card or the speed card. The flag picks the controller fields, the click
  // method and the key together, so a new widget needs a field for both kinds.
  void UpgradeCard(GameObject& parent, float y, bool power) {
    const char* tag = power ? "power" : "speed";
    GameObject& card = Panel(parent, std::string("card_") + tag, {kTop, {760, 230}, {0, y}}, kCard);
    (power ? gc.text_upgrade_powerengine_name : gc.text_upgrade_maxspeed_name) =
        &Label(card, power ? "text_upgrade_powerengine_name" : "text_upgrade_maxspeed_name", power ? "power (0)" : "speed (0)",
               46, {{0, 1}, {420, 60}, {230, -45}}, TextAnchor::MiddleLeft);
    // Row 0 is power and row 1 speed; the lamp at index i stands for level i + 1.
    Obj GC::*lamps[2][6] = {{&GC::green_powerengine_lvl_1, &GC::green_powerengine_lvl_2, &GC::green_powerengine_lvl_3,
                             &GC::green_powerengine_lvl_4, &GC::green_powerengine_lvl_5, &GC::green_powerengine_lvl_6},
                            {&GC::green_maxspeed_lvl_1, &GC::green_maxspeed_lvl_2, &GC::green_maxspeed_lvl_3,
                             &GC::green_maxspeed_lvl_4, &GC::green_maxspeed_lvl_5, &GC::green_maxspeed_lvl_6}};
    for (int i = 0; i < 6; ++i) {
      // Centres run from 50 to 380 in steps of 66, so the last lamp ends at 406, short of the buy
      // button, which begins at 445.
      const Box at{{0, 0}, {52, 52}, {50 + 66.0f * static_cast<float>(i), 60}};
      Picture(card, "lamp_off", Art("circle"), at, {1, 1, 1, 0.15f});
      // The green lamp covers the dim one in the same box, and only the green one is handed over.
      // Switching it off uncovers the dim lamp, so no colour has to change with the level.
      gc.*lamps[power ? 0 : 1][i] = &Picture(card, "lamp", Art("circle"), at, {0.2f, 0.9f, 0.35f, 1}).gameObject();
    }
    eng::Button& buy = screen.Make(card, std::string("button_upgrade_") + tag, {kRight, {300, 190}, {-165, 0}}, kGreen,
                                   To(power ? &GC::button_upgrade_powerengine : &GC::button_upgrade_maxspeed),
                                   power ? KeyCode::Alpha1 : KeyCode::Alpha2, "");
    // The two prices are grouped under one object, and the "max lvl" text below gets another in
    // the same place on the button. The controller can then exchange price and text by switching
    // two objects.
    GameObject& prices = Area(buy.gameObject(), power ? "buttonpanel_cost_powerupgrade" : "buttonpanel_cost_speedupgrade",
                              {kCentre, {260, 150}});
    (power ? gc.text_button_upgrade_power_money_cost : gc.text_button_upgrade_speed_money_cost) =
        &Price(prices, "coin", power ? "text_button_upgrade_power_money_cost" : "text_button_upgrade_speed_money_cost",
               {kTop, {230, 56}, {0, -40}});
    (power ? gc.text_button_upgrade_power_goldpart_cost : gc.text_button_upgrade_speed_goldpart_cost) =
        &Price(prices, "part", power ? "text_button_upgrade_power_goldpart_cost" : "text_button_upgrade_speed_goldpart_cost",
               {kBottom, {230, 56}, {0, 40}});
    GameObject& max = Area(buy.gameObject(), power ? "textobj_button_upgrade_power_maxlvl" : "textobj_button_upgrade_speed_maxlvl",
                           {kCentre, {270, 150}});
    (power ? gc.text_button_upgrade_power_maxlvl : gc.text_button_upgrade_speed_maxlvl) =
        &Label(max, power ? "text_button_upgrade_power_maxlvl" : "text_button_upgrade_speed_maxlvl", "max lvl", 44,
               {kCentre, {250, 120}});
    (power ? gc.buttonpanel_cost_powerupgrade : gc.buttonpanel_cost_speedupgrade) = &prices;
    (power ? gc.textobj_button_upgrade_power_maxlvl : gc.textobj_button_upgrade_speed_maxlvl) = &max;
  }

  void Upgrades() {
    GameObject& screenRoot = Area(canvas, "ui_upgradepanel", {kCentre, {1920, 1080}});
    // Stretched over the canvas, so the cards hang from the screen's real right edge and the back
    // button from its real left corner. The whole screen is under this object, so one SetActive
    // shows or hides it.
    screenRoot.GetComponent<eng::RectTransform>()->Stretch();
    GameObject& elements = Area(screenRoot, "Panel_upgrade_elements", {kRight, {800, 760}, {-440, -20}});
    // Cards are placed by their centres, counted down from the panel's top: power covers 5 to 235,
    // speed 255 to 485 and tuning 515 to 685, within the panel's 760.
    UpgradeCard(elements, -120, true);
    UpgradeCard(elements, -370, false);
    GameObject& tuning = Panel(elements, "card_tuning", {kTop, {760, 170}, {0, -600}}, kCard);
    gc.text_upgrade_tuning_name = &Label(tuning, "text_upgrade_tuning_name", "tuning", 46, {kLeft, {400, 70}, {230, 0}},
                                         TextAnchor::MiddleLeft);
    eng::Button& open = screen.Make(tuning, "button_tuning", {kRight, {300, 120}, {-165, 0}}, kButton,
                                    To(&GC::button_tuning_enter), KeyCode::T, "");
    gc.text_button_menutuning = &Label(open.gameObject(), "text_button_menutuning", "open", 44, {kCentre, {250, 90}});
    eng::Button& backButton = screen.Make(screenRoot, "button_back_to_maingarage", {{0, 0}, {300, 120}, {190, 85}}, kCard,
                                          To(&GC::button_upgrade_exit_to_maingarage), KeyCode::None, "");
    gc.text_button_back_to_maingarage = &Label(backButton.gameObject(), "text_button_back_to_maingarage", "back", 44,
                                               {kCentre, {250, 90}});
    EscHint(backButton);
    back.backs.insert(back.backs.begin(), &backButton);
    gc.ui_upgradepanel = &screenRoot;
  }

  void Shop() {
    GameObject& panel = Panel(canvas, "int_shop_panel", {kCentre, {1320, 640}, {0, -20}}, {0.05f, 0.06f, 0.08f, 0.9f});
    struct Slot {
      eng::Ref<eng::Text> GC::*name;
      const char* english;
      const char* prizeIcon;
      const char* prize;
      eng::Ref<eng::Text> GC::*button;
      const char* buttonIcon;
      const char* buttonText;
      void (GC::*click)();
    };
    // The amounts are captions only. The click methods take no argument and never see them, so a
    // changed prize or price has to be changed in the controller as well.
    const Slot slots[] = {
        {&GC::text_shop_slot1_name, "free", "coin", "+400", &GC::text_shop_slot1_button, "arrow", "watch",
         &GC::button_shop_watch_free_ads},
        {&GC::text_shop_slot2_name, "exchange", "coin", "+500", &GC::text_shop_slot2_button, "part", "1",
         &GC::button_shop_change_parts_to_money},
        {&GC::text_shop_slot3_name, "exchange", "part", "+1", &GC::text_shop_slot3_button, "coin", "800",
         &GC::button_shop_change_money_to_parts},
    };
    const char* prizeNames[] = {"text_shop_slot1_prize_money_count", "text_shop_slot2_prize_money_count",
                                "text_shop_slot3_prize_part_count"};
    for (int i = 0; i < 3; ++i) {
      const Slot& s = slots[i];
      const std::string n = std::to_string(i + 1);
      // Centres at -410, 0 and 410 leave a gap of 30 between cards 380 wide.
      GameObject& card = Panel(panel, "slot" + n, {kCentre, {380, 470}, {-410 + 410.0f * static_cast<float>(i), 20}}, kCard);
      gc.*s.name = &Label(card, "text_shop_slot" + n + "_name", s.english, 42, {kTop, {340, 60}, {0, -50}});
      // Icon and prize stand high enough to leave the video's cooldown line
      // room of its own above the button.
      Picture(card, "prize_icon", Art(s.prizeIcon), {kCentre, {110, 110}, {0, 65}});
      Label(card, prizeNames[i], s.prize, 56, {kCentre, {300, 70}, {0, -30}}, TextAnchor::MiddleCenter, kGold);
      // Adding i to Alpha1 gives the keys 1, 2 and 3, which needs the digit codes to follow one
      // another in KeyCode.
      eng::Button& b = overlay.Make(card, "button_slot" + n, {kBottom, {300, 110}, {0, 75}}, kGreen,
                                    eng::Call(&gc, s.click), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i), "");
      Picture(b.gameObject(), "icon", Art(s.buttonIcon), {kLeft, {50, 50}, {45, 0}});
      gc.*s.button = &Label(b.gameObject(), "text_shop_slot" + n + "_button", s.buttonText, 44, {kCentre, {180, 80}, {25, 0}});
      // The rewarded video's cooldown ("Wait: 20" ... "Get reward"), written by reclam_controller.
      if (i == 0) Label(card, "text_whatchvideo", "", 30, {kBottom, {340, 40}, {0, 150}}, TextAnchor::MiddleCenter, kGold);
    }
    // The button straddles the window's lower edge, from 55 below it to 35 above, and so stays
    // clear of the cards, which end 105 above that edge.
    eng::Button& backButton = overlay.Make(panel, "button_shop_back", {kBottom, {260, 90}, {0, -10}}, kCard,
                                           To(&GC::button_shop_exit), KeyCode::None, "");
    gc.text_shop_button_back = &Label(backButton.gameObject(), "text_shop_button_back", "back", 40, {kCentre, {220, 70}});
    EscHint(backButton);
    // Must run after the upgrade and tuning buttons are listed. Inserted earlier, this one would
    // end up behind them, and Escape would reach the covered screen first.
    back.backs.insert(back.backs.begin(), &backButton);
    gc.ui_shoppanel = &panel;
  }

  // A choice button on a light backdrop, under a grey label the refresh tints.
  eng::Text& Choice(GameObject& parent, const std::string& name, const char* english, const Box& box,
                    std::function<void()> click, KeyCode key) {
    eng::Button& b = overlay.Make(parent, name, box, kLight, std::move(click), key, "");
    eng::Text& t = Label(b.gameObject(), "text_" + name, english, 40, {kCentre, {box.size.x - 60, box.size.y - 20}},
                         TextAnchor::MiddleCenter, {0.45f, 0.45f, 0.45f, 1});
    t.outline = false;
    // Needs the child named "key" that holds the button's key hint, so a choice has to be made
    // with a real key, as the four below are. The hint is darkened because it would be hard to
    // read on the light backdrop.
    for (auto* hint : b.gameObject().transform().Find("key")->gameObject().GetComponentsInChildren<eng::Text>())
      hint->color = {0.2f, 0.2f, 0.2f, 0.8f};
    return t;
  }

  void Settings() {
    GameObject& panel = Panel(canvas, "int_setting_panel", {kCentre, {1180, 740}, {0, -20}}, {0.05f, 0.06f, 0.08f, 0.92f});
    gc.text_quality_graphic = &Label(panel, "text_quality_graphic", "graphics quality", 40, {kTop, {460, 60}, {-320, -70}},
                                     TextAnchor::MiddleLeft);
    // The argument is the choice: 1 for high and 2 for low here, but 0 for English and 1 for
    // Russian in the language row. The two scales start at different numbers, so take care when
    // copying a row.
    gc.text_button_quality_high = &Choice(panel, "button_quality_high", "high", {kTop, {260, 90}, {110, -70}},
                                          eng::Call(&gc, &GC::button_quality, 1), KeyCode::Alpha1);
    gc.text_button_quality_low = &Choice(panel, "button_quality_low", "low", {kTop, {260, 90}, {400, -70}},
                                         eng::Call(&gc, &GC::button_quality, 2), KeyCode::Alpha2);
    gc.text_language_game = &Label(panel, "text_language_game", "language", 40, {kTop, {460, 60}, {-320, -190}},
                                   TextAnchor::MiddleLeft);
    gc.text_button_language_en = &Choice(panel, "button_language_en", "english", {kTop, {260, 90}, {110, -190}},
                                         eng::Call(&gc, &GC::button_language, 0), KeyCode::Alpha3);
    gc.text_button_language_ru = &Choice(panel, "button_language_ru", "russian", {kTop, {260, 90}, {400, -190}},
                                         eng::Call(&gc, &GC::button_language, 1), KeyCode::Alpha4);
    gc.text_sound_volume = &Label(panel, "text_sound_volume", "volume of sounds", 40, {kTop, {460, 60}, {-320, -310}},
                                  TextAnchor::MiddleLeft);
    GameObject& track = Panel(panel, "ui_settings_sound_slider", {kTop, {550, 40}, {255, -310}}, {1, 1, 1, 0.2f});
    GameObject& fill = Panel(track, "fill", {{0, 0.5f}, {550, 40}}, kGold);
    // Fill and handle let the pointer through, so a press anywhere on the bar lands on the track,
    // which carries the slider.
    fill.GetComponent<eng::Image>()->raycastTarget = false;
    GameObject& handle = Panel(track, "handle", {{0, 0.5f}, {56, 56}}, eng::Color::White());
    handle.GetComponent<eng::Image>()->raycastTarget = false;
    auto* slider = track.AddComponent<eng::Slider>();
    slider->fillRect = fill.GetComponent<eng::RectTransform>();
    slider->handleRect = handle.GetComponent<eng::RectTransform>();
    // Holds a reference that can turn empty, not a bare pointer, so a slider that outlives the
    // controller does nothing. The new value is dropped here; ChangeVol takes none, so the
    // controller is given the slider itself below.
    slider->onValueChanged = [ref = eng::Ref<GC>(&gc)](float) {
      if (GC* g = ref.get()) g->ChangeVol();
    };
    GameObject& volumeHint = Area(track, "key", {{1, 0.5f}, {80, 40}, {60, 0}});
    Label(volumeHint, "label", "- +", 26, {kCentre, {80, 40}}, TextAnchor::MiddleCenter, {1, 1, 1, 0.75f});
    // Keyboard control of the same slider, announced by the "- +" hint beside the track.
    auto* keys = panel.AddComponent<SliderKeys>();
    keys->slider = slider;
    gc.ui_settings_sound_slider = slider;
    eng::Button& privacy = overlay.Make(panel, "button_privacy_policy", {kTop, {700, 90}, {0, -430}}, kCard,
                                        To(&GC::button_privacy_policy), KeyCode::Alpha5, "");
    gc.text_privacypolicy = &Label(privacy.gameObject(), "text_privacypolicy", "privacy policy", 38, {kCentre, {640, 70}});
    eng::Button& backButton = overlay.Make(panel, "button_settings_back", {kBottom, {260, 90}, {0, 80}}, kCard,
                                           To(&GC::button_setting_exit), KeyCode::None, "");
    gc.text_button_settings_back = &Label(backButton.gameObject(), "text_button_settings_back", "back", 40,
                                          {kCentre, {220, 70}});
    EscHint(backButton);
    // Inserted last of all, so it ends up first in the back list, ahead of the shop's button.
    back.backs.insert(back.backs.begin(), &backButton);
    gc.ui_settingpanel = &panel;
  }
};

}  // namespace

// Creates the whole canvas and returns its root switched off. The order of the calls is the
// drawing order, later siblings over earlier ones: the screens, then the two windows, then the
// blackout. The calls also set the controller's fields that the closing steps read, so the key
// cover and the hiding have to stay after all the panels.
GameObject& BuildGarageUi(GC& gc, game::Upgrade_tuning& tuning) {
  GameObject* root = GameObject::Create("ui_garage");
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920, 1080};
  // A match of 1 scales by height alone. At 1280 × 720 everything shrinks to two thirds; at 2560 ×
  // 1080 the scale is 1 and the canvas is 2560 wide, which is why the panels are anchored to
  // edges.
  canvas->matchWidthOrHeight = 1.0f;
  canvas->sortingOrder = 10;
  // The screens' keys and the windows' keys get objects of their own, apart from the header's on
  // the root, so the screens' keys can be held back without touching the others.
  GameObject* screenKeys = GameObject::Create("screen_keys", &root->transform());
  GameObject* overlayKeys = GameObject::Create("overlay_keys", &root->transform());
  // The braces fill the members by position: screen, overlay, then always. All three have the same
  // type, so swapping two would still compile and put keys in the wrong list.
  Builder b{gc,
            *root,
            {*screenKeys->AddComponent<KeyboardControls>()},
            {*overlayKeys->AddComponent<KeyboardControls>()},
            {*root->AddComponent<KeyboardControls>()},
            *root->AddComponent<TopmostBack>()};
  b.Header();
  b.Ratings();
  b.MainScreen();
  b.Upgrades();
  // Gets the screen list for its keys, so they fall under the same cover as the upgrade keys. It
  // is built before the shop and the settings so that both windows lie above it.
  GameObject& tuningPanel = BuildTuningPanel(*root, tuning, gc, b.screen.keys);
  // The tuning screen's back sits behind the windows, before the others.
  if (auto* t = tuningPanel.transform().Find("button_back_to_menuupgrades"))
    b.back.backs.insert(b.back.backs.begin(), t->gameObject().GetComponent<eng::Button>());
  b.Shop();
  b.Settings();
  // Digit keys have two meanings: 1 buys power on the upgrade card, but is also the first slot in
  // the shop and high quality in the settings. Naming both windows as covers keeps a press there
  // from buying an upgrade underneath. The panel fields are filled by Shop and Settings, so this
  // must follow them.
  auto* covered = screenKeys->AddComponent<CoveredKeys>();
  covered->keys = screenKeys->GetComponent<KeyboardControls>();
  covered->covers = {gc.ui_shoppanel, gc.ui_settingpanel};

  // Created last, so it lies over the rest of the canvas, and it starts fully black.
  GameObject* black = GameObject::Create("blackout_garage", &root->transform());
  black->AddComponent<eng::RectTransform>()->Stretch();
  gc.blackout_garage = black->AddComponent<eng::Image>();
  gc.blackout_garage->color = {0, 0, 0, 1};
  // Otherwise this full-screen image would catch the clicks meant for the buttons beneath, even
  // when faded to clear.
  gc.blackout_garage->raycastTarget = false;
  gc.ui_garage = root;
  // Built as the garage opens: the main screen, with no window over it.
  for (GameObject* hidden : {gc.ui_upgradepanel.get(), gc.ui_tuningpanel.get(), gc.ui_shoppanel.get(),
                             gc.ui_settingpanel.get(), gc.shop_text.get(), gc.shop_avatar.get(),
                             gc.setting_text.get(), gc.setting_avatar.get()})
    hidden->SetActive(false);
  // The panels keep their own switches under an inactive root, so the choice made in the loop
  // above still holds when the controller switches ui_garage on.
  root->SetActive(false);
  return *root;
}

}  // namespace content::garage
