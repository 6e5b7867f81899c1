/*
 * Runs the agent who opens the house sale: he greets the player and, once answered, reveals the
 * sale points. Awake finds the garage object from which UpdateInformation later reads the
 * language, and Start loads the name and character before any text is written. dialog_stage picks
 * greeting or farewell, while sentence_buy_house closes the trigger area once the offer is
 * accepted. ButtonUnderstand advances both and stores the acceptance, which makes the next Start
 * remove the agent instead of greeting.
 */
#include "world/houses_sentence_buy.h"

#include "flow/UIGame_promt.h"
#include "garage/Garage_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/core/utf8.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "world/house_ownership.h"

namespace game {
namespace {

constexpr int kMan = 1, kWoman = 2;

// One language's phrases. UpdateInformation joins them directly to player_name, so the spaces and
// punctuation at their edges are part of the layout.
struct AgentTexts {
  const char* greetingMan;    // after "Hello handsome " / "Привет красавчик " + name
  const char* greetingWoman;  // after "Hello beauty " / "Привет красавица " + name
  const char* farewell;       // before the name
  const char* plaque1;
  const char* plaque2;
  const char* plaque3;
};

constexpr AgentTexts kEnglish{
    "! I haven't seen you here before, have you recently moved here? Several houses are for sale in our city.",
    "! I haven't seen you here before, have you recently moved here? Several houses are for sale in our city.",
    "Wait, now I mark them on your map ... That's it, done. I hope you find yourself a decent variant. See you "
    "again ",
    "House owner: ", "Apartment No.15 Owner: ", "Room No.4 Owner "};
constexpr AgentTexts kRussian{
    "! Я тебя раньше тут не видел, ты недавно переехал? В нашем городе как раз продается несколько домов.",
    "! Я тебя раньше тут не видел, ты недавно переехала? В нашем городе как раз продается несколько домов.",
    "Подожди, сейчас я отмечу их на твоей карте... Вот так, готово. Надеюсь ты подберешь себе достойный вариант. "
    "Еще увидимся ",
    "Владелец дома: ", "Квартира №15 Владелец: ", "Комната №4 Проживает: "};

void Write(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// A house's stored key alone decides its state. With the key for n = 3 present, its income flag is
// set, purchased_house3 is shown and house_sale_03 is destroyed; without it the flag is cleared
// and the owned house hidden. A missing garage skips only the income flags.
void houses_sentence_buy::Awake() {
  garage_controller = eng::GameObject::Find("Garage_controller");
  Garage_controller* garage = houses::GarageOn(garage_controller);
  const eng::Ref<eng::GameObject>* owned[houses::kCount] = {&purchased_house1, &purchased_house2, &purchased_house3};
  const eng::Ref<eng::GameObject>* sale[houses::kCount] = {&house_sale_01, &house_sale_02, &house_sale_03};
  for (int n = 1; n <= houses::kCount; ++n) {
    const bool bought = eng::Prefs::HasKey(houses::PurchasedKey(n));
    if (garage) houses::IncomeFlag(*garage, n) = bought;
    houses::Show(*owned[n - 1], bought);
    if (bought && *sale[n - 1]) eng::Destroy(sale[n - 1]->get());
  }
}

void houses_sentence_buy::Start() {
  sex_charact = keys::Read(keys::sexual_character);
  // The store's name may hold anything: only well-formed text is shown.
  player_name = eng::utf8::Clean(keys::Read(keys::playername_save));
  main_camera = eng::GameObject::Find("Main Camera");
  // Comes before the check of the stored offer, so the owners' plaques are filled in even when the
  // agent is about to remove himself.
  UpdateInformation();
  if (eng::Prefs::HasKey(keys::sentence_buy_house_save)) {
    ShowSalePoints();
    sentence_buy_house = 1;
    Remove();
    return;
  }
  houses::Show(house_sale_01, false);
  houses::Show(house_sale_02, false);
  houses::Show(house_sale_03, false);
  sentence_buy_house = 0;
  dialog_stage = 0;
  houses::Show(UI_game_buttonBuyHouse, false);
  StartCoroutine(Check_player_distance());
}

void houses_sentence_buy::UpdateInformation() {
  const Garage_controller* garage = houses::GarageOn(garage_controller);
  if (!garage || (garage->language_nomber != 0 && garage->language_nomber != 1)) return;
  const bool russian = garage->language_nomber == 1;
  const AgentTexts& t = russian ? kRussian : kEnglish;
  if (dialog_stage == 0) {
    // Another character keeps the scene's own greeting.
    if (sex_charact == kMan)
      Write(text_dialog, (russian ? "Привет красавчик " : "Hello handsome ") + player_name + t.greetingMan);
    else if (sex_charact == kWoman)
      Write(text_dialog, (russian ? "Привет красавица " : "Hello beauty ") + player_name + t.greetingWoman);
  } else {
    Write(text_dialog, t.farewell + player_name + "!");
  }
  Write(table_purchased_house_1, t.plaque1 + player_name);
  Write(table_purchased_house_2, t.plaque2 + player_name);
  Write(table_purchased_house_3, t.plaque3 + player_name);
}

// Unlike UpdateInformation, this treats every language but 1 as English. In Russian the word
// agrees with the character's sex, and a character that is neither man nor woman leaves the label
// as it was.
void houses_sentence_buy::OnTriggerStay(eng::Collider& other) {
  if (!other.CompareTag("Player") || sentence_buy_house != 0) return;
  houses::Show(UI_game_buttonBuyHouse, true);
  const Garage_controller* garage = houses::GarageOn(garage_controller);
  if (!UI_game_buttonBuyHouse_text || !garage) return;
  if (garage->language_nomber != 1)
    UI_game_buttonBuyHouse_text->SetText("understand");
  else if (sex_charact == kMan)
    UI_game_buttonBuyHouse_text->SetText("понял");
  else if (sex_charact == kWoman)
    UI_game_buttonBuyHouse_text->SetText("поняла");
}

void houses_sentence_buy::OnTriggerExit(eng::Collider& other) {
  if (other.CompareTag("Player")) houses::Show(UI_game_buttonBuyHouse, false);
}

void houses_sentence_buy::ButtonUnderstand() {
  // Has to change before UpdateInformation runs, or the greeting would be written again instead of
  // the farewell.
  dialog_stage = 1;
  UpdateInformation();
  ShowSalePoints();
  // Closes OnTriggerStay, which would otherwise show the button again while the player still
  // stands in the area.
  sentence_buy_house = 1;
  keys::Raise(keys::sentence_buy_house_save);
  UIGame_promt::Raise(kAnsweredPrompt);
  StartCoroutine(my_destroy());
  houses::Show(UI_game_buttonBuyHouse, false);
}

void houses_sentence_buy::ShowSalePoints() {
  houses::Show(house_sale_01, true);
  houses::Show(house_sale_02, true);
  houses::Show(house_sale_03, true);
}

eng::Routine houses_sentence_buy::Check_player_distance() {
  return houses::ShowBubbleNearCamera(gameObject(), UI_dealer_dialog, main_camera);
}

eng::Routine houses_sentence_buy::my_destroy() {
  return houses::RemoveFarFromCamera(gameObject(), UI_game_buttonBuyHouse, main_camera);
}

void houses_sentence_buy::Remove() { houses::Remove(gameObject(), UI_game_buttonBuyHouse); }

}  // namespace game
