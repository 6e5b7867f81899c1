#pragma once
// The house agent near the start. When the world is created he restores the
// houses already bought (owned houses shown, their income restarted, their
// sale points removed); he writes the player's name on the owners' plaques.
// A newcomer is greeted by name and character; answering with the button
// puts the sale points on the map and the agent goes once the camera is
// 40 m away. Once the offer has been accepted he removes himself at start.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class houses_sentence_buy : public eng::Component {
 public:
  eng::Ref<eng::GameObject> UI_dealer_dialog;        // the agent's bubble
  eng::Ref<eng::GameObject> UI_game_buttonBuyHouse;  // the answer button
  eng::Ref<eng::Text> text_dialog;
  eng::Ref<eng::Text> UI_game_buttonBuyHouse_text;
  eng::Ref<eng::GameObject> house_sale_01, house_sale_02, house_sale_03;
  eng::Ref<eng::GameObject> purchased_house1, purchased_house2, purchased_house3;
  eng::Ref<eng::Text> table_purchased_house_1, table_purchased_house_2, table_purchased_house_3;
  eng::Ref<eng::GameObject> garage_controller;  // found by name at creation
  eng::Ref<eng::GameObject> main_camera;        // found by name on the first frame
  std::string player_name;
  int sentence_buy_house = 0;  // 1 once the offer is accepted
  int dialog_stage = 0;        // 0 greeting, 1 farewell
  int sex_charact = 0;         // 1 man, 2 woman

  static constexpr int kAnsweredPrompt = 2;

  void Awake() override;
  void Start() override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  void ButtonUnderstand();
  void UpdateInformation();

 private:
  eng::Routine Check_player_distance();
  eng::Routine my_destroy();
  void ShowSalePoints();
  void Remove();
};

}  // namespace game
