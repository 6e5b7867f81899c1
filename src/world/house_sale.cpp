/*
 * Runs one house's sale, from the dealer's greeting to the handing over of the keys. Start either
 * removes the point, when the house is already bought, or prepares the dialogue and the bubble
 * routine. The trigger callbacks then show and hide the buy button, and ButtonBuyHouse takes the
 * money, records the purchase and starts the dealer's removal. count_this_house, 1 to 3, selects
 * the texts, the price, the save key and the house object throughout.
 */
#include "world/house_sale.h"

#include "flow/UIGame_promt.h"
#include "garage/Garage_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/utf8.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "world/house_ownership.h"

namespace game {
namespace {

struct SaleTexts {
  int price;
  const char* buyEnglish;
  const char* buyRussian;
  const char* pitchEnglish;  // after "I'm glad to see you " + name
  const char* pitchRussian;  // after "Рад тебя видеть " + name
};

// Entries stand in house order. The price is also written out in the labels and pitches, so a
// change to it must be made in all five places of an entry.
constexpr SaleTexts kHouses[houses::kCount] = {
    {10000, "Buy for 10,000", "Купить за 10,000",
     "! Do you prefer country life? This excellent two-floor house sells for only 10,000. Every minute you are in "
     "the game, it will bring you 100 money.",
     "! Предпочитаешь загородную жизнь? Этот отличиный двухэтажный дом продается всего лишь за 10,000. Каждую "
     "минуту пока ты в игре он будет приносить тебе 100 денег."},
    {7000, "Buy for 7,000", "Купить за 7,000",
     "! City center and excellent transport accessibility. This apartment is being sold for 7000. Every minute you "
     "are in the game, it will bring you 60 money.",
     "! Центр города и отличная транспортная доступность. Эта квартира продается за 7,000. Каждую минуту пока ты в "
     "игре она будет приносить тебе 60 денег."},
    {4000, "Buy for 4,000", "Купить за 4,000",
     "! Hmm, this is for not rich people, a dorm room for 4000. Every minute you are in the game, it will bring you "
     "40 money.",
     "! Хм, вариант для не слишком богатых людей мягко говоря, комната в общежитии за 4,000. Каждую минуту пока ты "
     "в игре она будет приносить тебе 40 денег."},
};

const SaleTexts& Of(int house) { return kHouses[house - 1]; }

}  // namespace

int house_sale::Price(int house) { return Of(house).price; }

std::string_view house_sale::BuyLabel(int house, int money, bool russian) {
  // Having exactly the price is enough: 7000 buys house 2, 6999 does not. ButtonBuyHouse uses the
  // same comparison, so the label and the sale agree.
  if (money < Price(house)) return russian ? "Не хватает денег" : "Not enough money";
  return russian ? Of(house).buyRussian : Of(house).buyEnglish;
}

// A stage is either a house number, giving that house's pitch, or kThanksStage. The latter is
// tested first because it has no entry in the table.
std::string house_sale::Dialog(int stage, bool russian, std::string_view name) {
  const std::string n(name);
  if (stage == kThanksStage)
    return russian ? "Отличная сделка, вот ваши ключи. До встречи " + n + "!"
                   : "Great deal, here are your keys. Good by " + n + "!";
  const SaleTexts& t = Of(stage);
  return russian ? "Рад тебя видеть " + n + t.pitchRussian : "I'm glad to see you " + n + t.pitchEnglish;
}

void house_sale::Start() {
  // The key's presence alone marks the house as sold, whatever its value. Returning here leaves
  // the dialogue and the bubble routine unstarted.
  if (eng::Prefs::HasKey(houses::PurchasedKey(count_this_house))) {
    Remove();
    return;
  }
  dialog_stage = count_this_house;
  sex_charact = keys::Read(keys::sexual_character);
  // The store's name may hold anything: only well-formed text is shown.
  player_name = eng::utf8::Clean(keys::Read(keys::playername_save));
  // The garage must be found before UpdateInformation below, since Russian reads the language from
  // it.
  garage_controller = eng::GameObject::Find("Garage_controller");
  main_camera = eng::GameObject::Find("Main Camera");
  houses::Show(UI_game_buttonBuyHouse, false);
  UpdateInformation();
  StartCoroutine(Check_player_distance());
}

bool house_sale::Russian() const {
  const Garage_controller* garage = houses::GarageOn(garage_controller);
  // Without a garage controller the texts fall back to English.
  return garage && garage->language_nomber == 1;
}

void house_sale::UpdateInformation() {
  if (text_dialog) text_dialog->SetText(Dialog(dialog_stage, Russian(), player_name));
}

// Refreshed on every step in the area, so income arriving meanwhile turns
// the label to the price.
void house_sale::OnTriggerStay(eng::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (UI_game_buttonBuyHouse_text)
    UI_game_buttonBuyHouse_text->SetText(BuyLabel(count_this_house, Garage_controller::moneys, Russian()));
  houses::Show(UI_game_buttonBuyHouse, true);
}

void house_sale::OnTriggerExit(eng::Collider& other) {
  if (other.CompareTag("Player")) houses::Show(UI_game_buttonBuyHouse, false);
}

// The order matters: checks first, then the money and its saved copy, then the key that blocks a
// second sale, and only then what the player sees and hears.
void house_sale::ButtonBuyHouse() {
  const keys::Flag& bought = houses::PurchasedKey(count_this_house);
  // Once bought, a second press (a click and the key in one frame) charges
  // nothing and starts no second income.
  if (eng::Prefs::HasKey(bought)) return;
  auto* audio = GetComponent<eng::AudioSource>();
  const int price = Price(count_this_house);
  if (Garage_controller::moneys < price) {
    // Too little money gives only the click sound; nothing is charged or saved, and the button
    // stays for another try.
    if (audio) audio->PlayOneShot(click);
    return;
  }
  Garage_controller::moneys -= price;
  // The new balance is written along with the purchase key, so the stored money already reflects
  // the price paid.
  eng::Prefs::SetInt(keys::moneys_save, Garage_controller::moneys);
  keys::Raise(bought);
  // Switches the income on for the running game; without a garage controller the purchase still
  // goes through.
  if (Garage_controller* garage = houses::GarageOn(garage_controller)) houses::IncomeFlag(*garage, count_this_house) = true;
  const eng::Ref<eng::GameObject>* owned[houses::kCount] = {&purchased_house1, &purchased_house2, &purchased_house3};
  houses::Show(*owned[count_this_house - 1], true);
  dialog_stage = kThanksStage;
  // Must follow the change of dialog_stage, from which it builds the thanks.
  UpdateInformation();
  if (audio) audio->PlayOneShot(buy_house);
  // With the area off, a player still standing in it causes no more OnTriggerStay calls, which
  // would bring the button hidden below back.
  if (auto* area = GetComponent<eng::BoxCollider>()) area->SetEnabled(false);
  houses::Show(mission_round, false);
  houses::Show(UI_game_buttonBuyHouse, false);
  // Started only by a sale, so an unsold house keeps its dealer however far the camera goes.
  StartCoroutine(my_destroy());
  // Houses 1, 2 and 3 raise prompts 3, 4 and 5.
  UIGame_promt::Raise(2 + count_this_house);
}

eng::Routine house_sale::Check_player_distance() {
  // Passes members and the object itself, not locals, because the routine goes on using the
  // references after this call returns.
  return houses::ShowBubbleNearCamera(gameObject(), UI_dealer_dialog, main_camera);
}

eng::Routine house_sale::my_destroy() {
  return houses::RemoveFarFromCamera(gameObject(), UI_game_buttonBuyHouse, main_camera);
}

void house_sale::Remove() { houses::Remove(gameObject(), UI_game_buttonBuyHouse); }

}  // namespace game
