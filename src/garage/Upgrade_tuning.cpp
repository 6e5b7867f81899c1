/*
 * Sells and fits the car's looks on the driven car and the garage's display car. Awake loads the
 * choices and locks and applies them, except for the suspension, which waits until a routine has
 * found the wheel colliders. A selection goes through FitOnce or Pay; if that succeeds, the choice
 * is stored, applied by its Assign method where it has one, and AfterChange refreshes the widgets.
 * Wheels and spoilers are bought once and refitted free, while colours, tints and suspensions are
 * charged at each selection. Choices count from 1, table rows from 0.
 */
#include "garage/Upgrade_tuning.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "flow/save_keys.h"
#include "garage/Garage_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/wheel_collider.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using eng::Ref;
using UT = Upgrade_tuning;
using Obj = Ref<eng::GameObject>;
using Label = Ref<eng::Text>;

}  // namespace

// Row is the wheel set minus one. The refresh switches the four models of a row together, so their
// order within it does not matter.
Obj UT::* const UT::kCarWheelModels[6][4] = {
    {&UT::game_wheel_01_FL, &UT::game_wheel_01_FR, &UT::game_wheel_01_BL, &UT::game_wheel_01_BR},
    {&UT::game_wheel_02_FL, &UT::game_wheel_02_FR, &UT::game_wheel_02_BL, &UT::game_wheel_02_BR},
    {&UT::game_wheel_03_FL, &UT::game_wheel_03_FR, &UT::game_wheel_03_BL, &UT::game_wheel_03_BR},
    {&UT::game_wheel_04_FL, &UT::game_wheel_04_FR, &UT::game_wheel_04_BL, &UT::game_wheel_04_BR},
    {&UT::game_wheel_05_FL, &UT::game_wheel_05_FR, &UT::game_wheel_05_BL, &UT::game_wheel_05_BR},
    {&UT::game_wheel_06_FL, &UT::game_wheel_06_FR, &UT::game_wheel_06_BL, &UT::game_wheel_06_BR},
};
// Leaves out the "no spoiler" choice, so choice 2 is index 0 here but index 1 in kSpoilers.
Obj UT::* const UT::kCarSpoilers[3] = {&UT::game_car_spoiler1, &UT::game_car_spoiler2, &UT::game_car_spoiler3};

namespace {

// An item bought once (a wheel set or a spoiler): what it shows on the
// display car, its widgets, and its price and lock where it has them. Wheel
// sets 1 and 2 have no lock and set 1 is free; "no spoiler" shows nothing on
// the display car and is free.
struct OwnedItem {
  // Null for "no spoiler", which is why AssignSpoiler starts its loop at index 1.
  Obj UT::*onDisplay;
  Obj UT::*ok;
  Obj UT::*button;
  Label UT::*select;
  // Goes with locked: MarkOwned uses it without a check whenever locked is set.
  Obj UT::*block = nullptr;
  Obj UT::*pricePanel = nullptr;
  Label UT::*priceLabel = nullptr;
  // Goes with purchased: FitOnce reads the price through it for any item that has a purchased
  // flag.
  int UT::*cost = nullptr;
  // Points at a field that is true while the part has not been found.
  bool UT::*locked = nullptr;
  // Null marks a free item, which FitOnce fits without payment and MarkOwned labels without a
  // price.
  bool UT::*purchased = nullptr;
  keys::Flag purchaseKey{};
};
// The row is my_wheels minus one. The first set leaves the remaining pointers null, which makes it
// free and without a lock.
const OwnedItem kWheelSets[6] = {
    {&UT::garage_group_wheels1, &UT::Image_ok_corner_wheel1, &UT::Button_select_wheel1, &UT::text_wheel1_select},
    {&UT::garage_group_wheels2, &UT::Image_ok_corner_wheel2, &UT::Button_select_wheel2, &UT::text_wheel2_select,
     nullptr, &UT::panel_cost_in_wheel2, &UT::text_cost_moneys_wheel2, &UT::cost_wheel2, nullptr,
     &UT::wheel2_purchased, keys::wheel2_purchased_save},
    {&UT::garage_group_wheels3, &UT::Image_ok_corner_wheel3, &UT::Button_select_wheel3, &UT::text_wheel3_select,
     &UT::Image_block_corner_wheel3, &UT::panel_cost_in_wheel3, &UT::text_cost_moneys_wheel3, &UT::cost_wheel3,
     &UT::unlock_wheel3, &UT::wheel3_purchased, keys::wheel3_purchased_save},
    {&UT::garage_group_wheels4, &UT::Image_ok_corner_wheel4, &UT::Button_select_wheel4, &UT::text_wheel4_select,
     &UT::Image_block_corner_wheel4, &UT::panel_cost_in_wheel4, &UT::text_cost_moneys_wheel4, &UT::cost_wheel4,
     &UT::unlock_wheel4, &UT::wheel4_purchased, keys::wheel4_purchased_save},
    {&UT::garage_group_wheels5, &UT::Image_ok_corner_wheel5, &UT::Button_select_wheel5, &UT::text_wheel5_select,
     &UT::Image_block_corner_wheel5, &UT::panel_cost_in_wheel5, &UT::text_cost_moneys_wheel5, &UT::cost_wheel5,
     &UT::unlock_wheel5, &UT::wheel5_purchased, keys::wheel5_purchased_save},
    {&UT::garage_group_wheels6, &UT::Image_ok_corner_wheel6, &UT::Button_select_wheel6, &UT::text_wheel6_select,
     &UT::Image_block_corner_wheel6, &UT::panel_cost_in_wheel6, &UT::text_cost_moneys_wheel6, &UT::cost_wheel6,
     &UT::unlock_wheel6, &UT::wheel6_purchased, keys::wheel6_purchased_save},
};

// No spoiler and spoilers 1 … 3 (choices 1 … 4).
const OwnedItem kSpoilers[4] = {
    {nullptr, &UT::Image_ok_corner_nospoiler, &UT::Button_select_nospoiler, &UT::text_nospoiler_select},
    {&UT::garage_car_spoiler1, &UT::Image_ok_corner_spoiler1, &UT::Button_select_spoiler1,
     &UT::text_spoiler1_select, nullptr, &UT::panel_cost_in_spoiler1, &UT::text_cost_moneys_spoiler1,
     &UT::cost_spoiler1, nullptr, &UT::spoiler1_purchased, keys::spoiler1_purchased_save},
    {&UT::garage_car_spoiler2, &UT::Image_ok_corner_spoiler2, &UT::Button_select_spoiler2,
     &UT::text_spoiler2_select, &UT::Image_block_corner_spoiler2, &UT::panel_cost_in_spoiler2,
     &UT::text_cost_moneys_spoiler2, &UT::cost_spoiler2, &UT::unlock_spoiler2, &UT::spoiler2_purchased,
     keys::spoiler2_purchased_save},
    {&UT::garage_car_spoiler3, &UT::Image_ok_corner_spoiler3, &UT::Button_select_spoiler3,
     &UT::text_spoiler3_select, &UT::Image_block_corner_spoiler3, &UT::panel_cost_in_spoiler3,
     &UT::text_cost_moneys_spoiler3, &UT::cost_spoiler3, &UT::unlock_spoiler3, &UT::spoiler3_purchased,
     keys::spoiler3_purchased_save},
};

// An item of the paid families: its check mark, select button and price label.
struct PaidItem {
  Obj UT::*ok;  // null: the random colour, which has no check mark
  Obj UT::*button;
  Label UT::*priceLabel;
};
// In the order of my_color, 1 to 5; the last one is the random colour.
const PaidItem kColors[5] = {
    {&UT::Image_ok_corner_color1, &UT::Button_select_color1, &UT::text_cost_moneys_color1},
    {&UT::Image_ok_corner_color2, &UT::Button_select_color2, &UT::text_cost_moneys_color2},
    {&UT::Image_ok_corner_color3, &UT::Button_select_color3, &UT::text_cost_moneys_color3},
    {&UT::Image_ok_corner_color4, &UT::Button_select_color4, &UT::text_cost_moneys_color4},
    {nullptr, &UT::Button_select_colorrandom, &UT::text_cost_moneys_colorrandom},
};
// In the order of my_tinted, which is also the order of kTintOpacity.
const PaidItem kTints[3] = {
    {&UT::Image_ok_corner_tinted0, &UT::Button_select_tinted0, &UT::text_cost_moneys_tinted0},
    {&UT::Image_ok_corner_tinted50, &UT::Button_select_tinted50, &UT::text_cost_moneys_tinted50},
    {&UT::Image_ok_corner_tinted90, &UT::Button_select_tinted90, &UT::text_cost_moneys_tinted90},
};
// Neutral, down, up: the same order as the two suspension tables below.
const PaidItem kSuspensions[3] = {
    {&UT::Image_ok_corner_suspens_neutral, &UT::Button_select_suspens_neutral,
     &UT::text_cost_moneys_suspens_neutral},
    {&UT::Image_ok_corner_suspens_down, &UT::Button_select_suspens_down, &UT::text_cost_moneys_suspens_down},
    {&UT::Image_ok_corner_suspens_up, &UT::Button_select_suspens_up, &UT::text_cost_moneys_suspens_up},
};

// The five menus: panel, tab icon and tab label.
struct Menu {
  Obj UT::*panel;
  Ref<eng::Image> UT::*icon;
  Label UT::*label;
};
// The position is the number the button handlers pass to OpenMenu.
const Menu kMenus[5] = {
    {&UT::Panel_wheelpanels, &UT::icon_wheel_select, &UT::text_change_wheels},
    {&UT::Panel_colorpanels, &UT::icon_color_select, &UT::text_change_color},
    {&UT::Panel_tintedpanels, &UT::icon_tinted_select, &UT::text_change_tinted},
    {&UT::Panel_suspenspanels, &UT::icon_suspens_select, &UT::text_change_suspens},
    {&UT::Panel_spoilerpanels, &UT::icon_spoiler_select, &UT::text_change_spoiler},
};

// Opacity of the black glass, indexed by my_tinted minus one: the second choice gives 0.72.
constexpr float kTintOpacity[3] = {0.35f, 0.72f, 0.9f};
// Given to the colliders of the driven car, indexed by my_suspension minus one.
constexpr float kSuspensionDistance[3] = {0.36f, 0.1f, 0.56f};
// The display car's matching body heights. They move the same way as the distances: lowest for
// down, highest for up.
constexpr float kDisplayBodyHeight[3] = {0.337f, 0.234f, 0.438f};
// Only x and z take effect from here; AssignSuspension replaces y with a height from the table
// above.
constexpr eng::Vector3 kDisplayBody{-0.177f, 0.337f, -0.238f};
constexpr eng::Vector3 kDisplayCarPlace{-6.35f, -1.5f, 0.3f};
// Matched by index with kColliders below, so the two lists must keep the same order.
constexpr const char* kColliderNames[4] = {"wheel_FRWheelCollider", "wheel_FLWheelCollider",
                                           "wheel_BRWheelCollider", "wheel_BLWheelCollider"};
constexpr Obj UT::*kColliders[4] = {&UT::game_car_wheel_FR_collider, &UT::game_car_wheel_FL_collider,
                                    &UT::game_car_wheel_BR_collider, &UT::game_car_wheel_BL_collider};

// Scene references are all set by the world; tests may leave out the widgets
// they do not look at.
void Show(const Obj& go, bool active) {
  // Skips objects already in the wanted state, since a refresh goes over every widget although few
  // of them change.
  if (go && go->activeSelf() != active) go->SetActive(active);
}
void Write(const Label& label, std::string_view text) {
  if (label) label->SetText(text);
}
void WriteInt(const Label& label, int value) {
  char buf[16];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  Write(label, {buf, static_cast<size_t>(end - buf)});
}

// The check-mark rule of a family: the fitted item's button hidden and its
// check shown, every other button shown without its check.
template <class Item>
void MarkFitted(UT& t, const Item* items, int count, int fitted) {
  // Items are numbered from 1: with fitted at 2 of three tints, the second loses its button and
  // gains its check, and the other two get their buttons back.
  for (int i = 0; i < count; ++i) {
    Show(t.*items[i].button, i + 1 != fitted);
    if (items[i].ok) Show(t.*items[i].ok, i + 1 == fitted);
  }
}
// Every item bought once: the wheel sets, then the spoilers.
template <class F>
void ForEachOwned(F&& f) {
  for (const OwnedItem& item : kWheelSets) f(item);
  for (const OwnedItem& item : kSpoilers) f(item);
}
// The lock and label rules of the items bought once.
void MarkOwned(UT& t, const OwnedItem& item, const std::string& select) {
  // Has to run after the fitted marks are set, because those show the button of every item not
  // fitted and this hides it again for a locked one.
  if (item.locked) {
    const bool locked = t.*item.locked;
    Show(t.*item.block, locked);
    // FitOnce does not test the lock, so hiding the button is what keeps a locked item from being
    // chosen.
    if (locked) Show(t.*item.button, false);
  }
  // A free item has no price to show, so its label always carries the select word.
  if (!item.purchased) {
    Write(t.*item.select, select);
    return;
  }
  const bool bought = t.*item.purchased;
  // Until it is bought, the item shows its price and an empty label; afterwards the price goes and
  // the select word appears.
  Show(t.*item.pricePanel, !bought);
  Write(t.*item.select, bought ? std::string_view(select) : std::string_view());
}

}  // namespace

// Loads everything before the first refresh and the Assign calls, which work from the fields
// alone.
void Upgrade_tuning::Awake() {
  // Clamped here because wheels have no Assign method; the other choices are clamped in theirs.
  my_wheels = std::clamp(keys::Read(keys::my_wheels_save), 1, 6);
  my_color = keys::Read(keys::my_color_save);
  random_color_r = keys::Read(keys::random_color_r_save);
  random_color_g = keys::Read(keys::random_color_g_save);
  random_color_b = keys::Read(keys::random_color_b_save);
  my_suspension = keys::Read(keys::my_suspension_save);
  my_tinted = keys::Read(keys::my_tinted_save);
  my_spoiler = keys::Read(keys::my_spoiler_save);
  // A stored key means the part was found, while the field is true for locked, hence the negation.
  unlock_wheel3 = !keys::Has(keys::unlock_wheel3_save);
  unlock_wheel4 = !keys::Has(keys::unlock_wheel4_save);
  unlock_wheel5 = !keys::Has(keys::unlock_wheel5_save);
  unlock_wheel6 = !keys::Has(keys::unlock_wheel6_save);
  unlock_spoiler2 = !keys::Has(keys::unlock_spoiler2_save);
  unlock_spoiler3 = !keys::Has(keys::unlock_spoiler3_save);
  ForEachOwned([this](const OwnedItem& s) {
    // Free items have no purchased flag and are skipped.
    if (s.purchased) this->*s.purchased = keys::Has(s.purchaseKey);
  });
  // Also fits the wheels: the refresh is what switches their models on both cars.
  InsertAllParametrs();
  // The suspension is not assigned directly below because the colliders may not be there yet.
  StartCoroutine(SearchAndAssignWheelsColliders());
  AssignColor();
  AssignTinted();
  AssignSpoiler();
}

void Upgrade_tuning::Start() {
  if (garage_car) garage_car->transform().SetLocalPosition(kDisplayCarPlace);
  ForEachOwned([this](const OwnedItem& s) {
    // Prices of items bought once are written a single time here. The prices shared by a whole
    // paid family are written in each refresh instead.
    if (s.cost) WriteInt(this->*s.priceLabel, this->*s.cost);
  });
}

// Looks up the four wheel colliders by name under the driven car, again and again until one round
// finds them all, and then applies the suspension once.
eng::Routine Upgrade_tuning::SearchAndAssignWheelsColliders() {
  for (;;) {
    co_await eng::WaitForSeconds(0.01f);
    // Starts over each round, so all four must be present in the same pass.
    bool all = true;
    for (int i = 0; i < 4; ++i) {
      // Without a car the result is null, which counts as not found and keeps the search going.
      eng::Transform* node = main_game_car ? main_game_car->transform().Find(kColliderNames[i]) : nullptr;
      // Stored even when another wheel is missing; each round overwrites all four references.
      this->*kColliders[i] = node ? &node->gameObject() : nullptr;
      all = all && node;
    }
    eng::Log("find wheels colliders");
    // AssignSuspension writes all four, so it waits for all four.
    if (all) {
      AssignSuspension();
      // Ends the routine, so the search and its log line stop.
      co_return;
    }
  }
}

// ---- Applying the choices ----

void Upgrade_tuning::AssignColor() {
  // Brings an out-of-range choice back to a valid one before it is used as an index.
  my_color = std::clamp(my_color, 1, 5);
  const eng::Color fixed[4] = {car_color_1, car_color_2, car_color_3, car_color_4};
  // Choices 1 to 4 take a fixed colour. Choice 5 builds one from channels stored as hundredths, so
  // 50 becomes 0.5.
  car_body->color = my_color < 5 ? fixed[my_color - 1]
                                 : eng::Color{random_color_r / 100, random_color_g / 100, random_color_b / 100, 1};
}

void Upgrade_tuning::AssignTinted() {
  my_tinted = std::clamp(my_tinted, 1, 3);
  // The glass is always black; only the opacity differs between tints.
  car_glass->color = {0, 0, 0, kTintOpacity[my_tinted - 1]};
}

void Upgrade_tuning::AssignSpoiler() {
  my_spoiler = std::clamp(my_spoiler, 1, 4);
  // Here i is the row in kSpoilers and the choice is i + 1. Choice 3 shows row 2, spoiler 2, on
  // both cars; choice 1 matches nothing and hides all three.
  for (int i = 1; i < 4; ++i) {
    Show(this->*kCarSpoilers[i - 1], my_spoiler == i + 1);
    Show(this->*kSpoilers[i].onDisplay, my_spoiler == i + 1);
  }
}

// Runs from the collider search and from the suspension button. A choice made before the search
// ends is not lost, since the search applies the current one when it finishes.
void Upgrade_tuning::AssignSuspension() {
  my_suspension = std::clamp(my_suspension, 1, 3);
  for (Obj UT::*c : kColliders)
    if (auto* wheel = (this->*c) ? (this->*c)->GetComponent<eng::WheelCollider>() : nullptr)
      wheel->suspensionDistance = kSuspensionDistance[my_suspension - 1];
  if (garage_car_body) {
    eng::Vector3 p = kDisplayBody;
    // The display body has its height set directly: choice 2 gives the driven car a distance of
    // 0.1 and puts this body at 0.234.
    p.y = kDisplayBodyHeight[my_suspension - 1];
    garage_car_body->transform().SetLocalPosition(p);
  }
}

// Raises the display car by 0.2 from wherever it is now, not to a fixed height, so calls in quick
// succession add up.
void Upgrade_tuning::DapCar() {
  if (!garage_car) return;
  eng::Transform& t = garage_car->transform();
  t.SetPosition(t.position() + eng::Vector3{0, 0.2f, 0});
}

// ---- The refresh ----

void Upgrade_tuning::InsertAllParametrs() {
  // Supplies only the language; without this component the texts come out in English.
  const auto* garage = GetComponent<Garage_controller>();
  const bool russian = garage && garage->language_nomber == 1;
  select_text_multilang = russian ? select_text_rus : select_text_eng;
  Write(text_nospoiler_select, russian ? "убрать" : "demount");

  if (my_wheels >= 1 && my_wheels <= 6)
    for (int k = 0; k < 6; ++k) {
      const OwnedItem& s = kWheelSets[k];
      const bool fitted = k + 1 == my_wheels;
      // The four models on the driven car and the group on the display car follow the same test,
      // so both cars wear the same set.
      for (Obj UT::*m : kCarWheelModels[k]) Show(this->*m, fitted);
      Show(this->*s.onDisplay, fitted);
      Show(this->*s.button, !fitted);
      Show(this->*s.ok, fitted);
    }
  // A second pass, because a locked set's button was just shown by the loop above and must be
  // hidden again.
  for (const OwnedItem& s : kWheelSets) MarkOwned(*this, s, select_text_multilang);

  MarkFitted(*this, kColors, 5, my_color);
  // One price covers the whole family, so each label gets the same number.
  for (const PaidItem& c : kColors) WriteInt(this->*c.priceLabel, cost_all_colors);
  MarkFitted(*this, kTints, 3, my_tinted);
  for (const PaidItem& c : kTints) WriteInt(this->*c.priceLabel, cost_all_tinted);
  MarkFitted(*this, kSuspensions, 3, my_suspension);
  for (const PaidItem& c : kSuspensions) WriteInt(this->*c.priceLabel, cost_all_suspens);

  MarkFitted(*this, kSpoilers, 4, my_spoiler);
  // Starts after "no spoiler", whose label already holds its own word and must not be replaced by
  // the select text.
  for (int i = 1; i < 4; ++i) MarkOwned(*this, kSpoilers[i], select_text_multilang);
}

// ---- Menus ----

void Upgrade_tuning::Play(const std::shared_ptr<eng::AudioClip>& clip) {
  if (auto* source = GetComponent<eng::AudioSource>()) {
    source->clip = clip;
    source->Play();
  }
}

// Opens one of the five menus and closes the rest in a single loop: the chosen tab turns white and
// the others grey.
void Upgrade_tuning::OpenMenu(int menu) {
  Play(click_sound);
  for (int i = 0; i < 5; ++i) {
    const Menu& m = kMenus[i];
    const eng::Color tint = i == menu ? eng::Color::White() : eng::Color::Grey();
    Show(this->*m.panel, i == menu);
    if (this->*m.icon) (this->*m.icon)->color = tint;
    if (this->*m.label) (this->*m.label)->color = tint;
  }
  InsertAllParametrs();
  // Brings the garage's own labels up to date as well, including the balances.
  if (auto* garage = GetComponent<Garage_controller>()) garage->InsertAllText();
}

// These five handlers differ only in the kMenus index they pass.
void Upgrade_tuning::button_select_menu_changewheels() { OpenMenu(0); }
void Upgrade_tuning::button_select_menu_changecolors() { OpenMenu(1); }
void Upgrade_tuning::button_select_menu_changetinted() { OpenMenu(2); }
void Upgrade_tuning::button_select_menu_changesuspens() { OpenMenu(3); }
void Upgrade_tuning::button_select_menu_changespoiler() { OpenMenu(4); }

// ---- Purchases ----

void Upgrade_tuning::AfterChange() {
  DapCar();
  InsertAllParametrs();
  if (auto* garage = GetComponent<Garage_controller>()) garage->InsertAllText();
}

// Charges for one selection and reports whether it went through. Callers return on false, so a
// refusal changes neither the choice nor the balance and only opens the shop.
bool Upgrade_tuning::Pay(int price, const std::shared_ptr<eng::AudioClip>& sound) {
  if (Garage_controller::moneys < price) {
    GetComponent<Garage_controller>()->button_shop_enter();
    return false;
  }
  Play(sound);
  Garage_controller::moneys -= price;
  // Stored at once, before the caller stores the choice that was paid for.
  eng::Prefs::SetInt(keys::moneys_save, Garage_controller::moneys);
  return true;
}

// Paid at each selection, so going back to an earlier colour costs the price again.
void Upgrade_tuning::button_select_color(int nomber_color) {
  if (!Pay(cost_all_colors, painting_sound)) return;
  // A new colour is rolled only after the payment. Its channels are stored so that Awake can
  // rebuild the same colour later.
  if (nomber_color == 5) {
    // A whole number "from 0 to 99" for each channel (the upper end excluded).
    random_color_r = static_cast<float>(eng::Random::Range(0, 99));
    random_color_g = static_cast<float>(eng::Random::Range(0, 99));
    random_color_b = static_cast<float>(eng::Random::Range(0, 99));
    eng::Prefs::SetFloat(keys::random_color_r_save, random_color_r);
    eng::Prefs::SetFloat(keys::random_color_g_save, random_color_g);
    eng::Prefs::SetFloat(keys::random_color_b_save, random_color_b);
  }
  my_color = nomber_color;
  eng::Prefs::SetInt(keys::my_color_save, my_color);
  AssignColor();
  AfterChange();
}

void Upgrade_tuning::button_select_tinted(int nomber_tinted) {
  if (!Pay(cost_all_tinted, click_sound)) return;
  my_tinted = nomber_tinted;
  eng::Prefs::SetInt(keys::my_tinted_save, my_tinted);
  AssignTinted();
  AfterChange();
}

void Upgrade_tuning::button_select_suspension(int nomber_suspens) {
  if (!Pay(cost_all_suspens, install_sound)) return;
  my_suspension = nomber_suspens;
  // Kept before AssignSuspension, which reads the field and not the parameter.
  eng::Prefs::SetInt(keys::my_suspension_save, my_suspension);
  AssignSuspension();
  AfterChange();
}

template <class Item>
bool Upgrade_tuning::FitOnce(const Item& item) {
  // Tested first, because a free item has no purchased or cost pointer to follow.
  if (!item.purchased) {  // the free item
    Play(install_sound);
    return true;
  }
  // Already owned: fitted again without charge.
  if (this->*item.purchased) {
    Play(install_sound);
    return true;
  }
  const int price = this->*item.cost;
  // A balance equal to the price is enough; with less, the item stays unbought and the caller
  // leaves the fitted one in place.
  if (Garage_controller::moneys < price) {
    GetComponent<Garage_controller>()->button_shop_enter();
    return false;
  }
  Garage_controller::moneys -= price;
  eng::Prefs::SetInt(keys::moneys_save, Garage_controller::moneys);
  // The field serves this session and the key the next one, where Awake reads it back.
  this->*item.purchased = true;
  keys::Raise(item.purchaseKey);
  Play(purchased_sound);
  return true;
}

// Takes 1 to 6. Unlike the other choices it needs no Assign call.
void Upgrade_tuning::SelectWheel(int set) {
  if (!FitOnce(kWheelSets[set - 1])) return;
  my_wheels = set;
  eng::Prefs::SetInt(keys::my_wheels_save, my_wheels);
  AfterChange();  // the refresh switches the wheel models
}

// Takes 1 to 4, where 1 removes the spoiler. The spoiler models are switched by AssignSpoiler,
// because the refresh changes only the widgets of this family.
void Upgrade_tuning::SelectSpoiler(int spoiler) {
  if (!FitOnce(kSpoilers[spoiler - 1])) return;
  my_spoiler = spoiler;
  eng::Prefs::SetInt(keys::my_spoiler_save, my_spoiler);
  AssignSpoiler();
  AfterChange();
}

void Upgrade_tuning::button_select_wheel_01() { SelectWheel(1); }
void Upgrade_tuning::button_select_wheel_02() { SelectWheel(2); }
void Upgrade_tuning::button_select_wheel_03() { SelectWheel(3); }
void Upgrade_tuning::button_select_wheel_04() { SelectWheel(4); }
void Upgrade_tuning::button_select_wheel_05() { SelectWheel(5); }
void Upgrade_tuning::button_select_wheel_06() { SelectWheel(6); }
// Choice numbers are one ahead of the spoiler numbers from here on, because "no spoiler" takes 1.
void Upgrade_tuning::button_select_no_spoiler() { SelectSpoiler(1); }
void Upgrade_tuning::button_select_spoiler_1() { SelectSpoiler(2); }
void Upgrade_tuning::button_select_spoiler_2() { SelectSpoiler(3); }
void Upgrade_tuning::button_select_spoiler_3() { SelectSpoiler(4); }

}  // namespace game
