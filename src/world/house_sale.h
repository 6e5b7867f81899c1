#pragma once
// A house for sale: its seller's bubble greets the player by name and pitches
// the house within 20 m of the camera; standing in the sale area shows the buy
// button with the price, or "Not enough money". Buying takes the price, stores
// the house, starts its income, shows the owned house and thanks the player;
// the sale point goes once the camera is 40 m away. A house already bought
// removes its sale point at the next start.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {
class AudioClip;
class GameObject;
class Text;
}  // namespace eng

namespace game {

class house_sale : public eng::Component {
 public:
  eng::Ref<eng::GameObject> UI_dealer_dialog;         // the seller's bubble
  eng::Ref<eng::GameObject> UI_game_buttonBuyHouse;   // this sale point's buy button
  eng::Ref<eng::GameObject> mission_round;            // the marker ring
  int count_this_house = 1;                           // 1, 2 or 3
  eng::Ref<eng::Text> text_dialog;
  eng::Ref<eng::Text> UI_game_buttonBuyHouse_text;
  eng::Ref<eng::GameObject> purchased_house1, purchased_house2, purchased_house3;
  eng::Ref<eng::GameObject> garage_controller, main_camera;  // found by name on the first frame
  std::string player_name;
  int dialog_stage = 0;  // 1 … 3 the pitch of house 1 … 3, 4 the thanks
  int sex_charact = 0;   // read, not used by the texts
  std::shared_ptr<eng::AudioClip> click, buy_house;  // played on the sale point's audio source

  static constexpr int kThanksStage = 4;

  // The price of house 1 … 3.
  static int Price(int house);
  // The buy button's label for house 1 … 3 with `money` in the wallet.
  static std::string_view BuyLabel(int house, int money, bool russian);
  // The bubble's text at `stage` (1 … 4).
  static std::string Dialog(int stage, bool russian, std::string_view name);

  void Start() override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  void ButtonBuyHouse();
  void UpdateInformation();

 private:
  eng::Routine Check_player_distance();
  eng::Routine my_destroy();
  bool Russian() const;
  void Remove();
};

}  // namespace game
