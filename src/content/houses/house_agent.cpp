// The house agent at his pose: a person in a suit with an area of about
// 3 m round him, his bubble over his head and the answer button.
#include "content/houses/house_parts.h"
#include "content/houses/house_people.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "world/house_sale.h"
#include "world/houses_sentence_buy.h"

namespace content::houses {

// The scene's own words, for a character not chosen: the greeting without
// "handsome" or "beauty" and the answer "понял".
inline constexpr const char* kNeutralGreeting =
    "Hello! I haven't seen you here before, have you recently moved here? Several houses are for sale in our city.";
inline constexpr const char* kNeutralAnswer = "понял";

game::houses_sentence_buy& BuildHouseAgent(const city::Pose& pose, game::house_sale* const (&sales)[3],
                                           const Owned (&owned)[3], HouseScreen& screen) {
  eng::GameObject* go = eng::GameObject::Create("house_agent");
  go->transform().SetPosition(pose.pos);
  go->transform().SetEulerAngles({0, pose.yaw, 0});
  auto* area = go->AddComponent<eng::SphereCollider>();
  area->SetRadius(3);
  area->SetCenter({0, 1, 0});
  area->SetTrigger(true);
  auto* agent = go->AddComponent<game::houses_sentence_buy>();
  eng::GameObject& person = Person(*go, "agent", AgentBuild(), {0, 0, 0}, 0);

  eng::Text* label = nullptr;
  agent->UI_dealer_dialog = &screen.Bubble("UI_dealer_dialog_agent", person.transform(), kNeutralGreeting, &label);
  agent->text_dialog = label;
  eng::Button& answer = screen.BottomButton("UI_game_buttonUnderstand",
                                            eng::Call(agent, &game::houses_sentence_buy::ButtonUnderstand), &label);
  label->SetText(kNeutralAnswer);
  agent->UI_game_buttonBuyHouse = &answer.gameObject();
  agent->UI_game_buttonBuyHouse_text = label;

  agent->house_sale_01 = sales[0] ? &sales[0]->gameObject() : nullptr;
  agent->house_sale_02 = sales[1] ? &sales[1]->gameObject() : nullptr;
  agent->house_sale_03 = sales[2] ? &sales[2]->gameObject() : nullptr;
  agent->purchased_house1 = owned[0].house;
  agent->purchased_house2 = owned[1].house;
  agent->purchased_house3 = owned[2].house;
  agent->table_purchased_house_1 = owned[0].plaque;
  agent->table_purchased_house_2 = owned[1].plaque;
  agent->table_purchased_house_3 = owned[2].plaque;
  return *agent;
}

}  // namespace content::houses
