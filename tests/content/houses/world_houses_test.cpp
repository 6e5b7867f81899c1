// The houses as the world builds them from the city data: the agent and the
// sale points at a fresh start, a house bought before shown with its plaque
// and entered through its front door, the lamps and the ambient light.
#include <gtest/gtest.h>

#include "content/city/city_data.h"
#include "content/world_scene/world_scene_fixture.h"
#include "platform/core/held_keys.h"
#include "flow/Game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/math/math.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderers.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "world/Int_teleport_point.h"
#include "world/house_sale.h"
#include "world/houses_sentence_buy.h"

namespace {

using eng::GameObject;
using eng::Vector3;

// The tests write the saved state to Prefs, load the world, let it run some frames, and then set
// the player down at doors and sale points to see what answers. Saved values have to be in place
// before LoadWorld(), since they decide which houses are owned and where the player starts. The
// city data is loaded a second time here, so that expected positions come from the data and not
// from the objects under test. Key presses go through the fixture's own input source.
class WorldHousesTest : public WorldSceneFixture {
 protected:
  void SetUp() override {
    WorldSceneFixture::SetUp();
    engine->System<eng::InputSystem>().AddSource(&keys);
    city = *city::CityData::Load(city::CityData::DefaultFile());
  }
  // The key is down for one frame and up for the next, so two taps in a row count as two separate
  // presses.
  void Tap(eng::KeyCode key) {
    keys.Hold(key);
    engine->RunFrames(1);
    keys.Release(key);
    engine->RunFrames(1);
  }
  static GameObject& Player() {
    return *GameObject::Find("Game_controller")->GetComponent<game::Game_controller>()->main_game_player;
  }
  // Houses are numbered from 1, so house 3 is houses[2]. The room is matched by the interior's
  // name; when no name matches, the first interior is returned.
  const city::Interior& Room(int house) const {
    for (const city::Interior& in : city.placements.interiors)
      if (in.name == city.placements.houses[house - 1].interior) return in;
    return city.placements.interiors.front();
  }

  city::CityData city;
  HeldKeys keys;
};

TEST_F(WorldHousesTest, AFreshStartMeetsTheAgentWithTheSalePointsHidden) {
  eng::Prefs::SetInt("sexual_character", 2);
  eng::Prefs::SetString("playername_save", "Zoe");
  LoadWorld();
  engine->RunFrames(2);
  GameObject* agentObject = GameObject::Find("house_agent");
  ASSERT_NE(agentObject, nullptr);
  auto* agent = agentObject->GetComponent<game::houses_sentence_buy>();
  const Vector3 at = city.placements.houseAgent.pos;
  EXPECT_LT(eng::Vec3::Distance(agentObject->transform().position(), at), 0.01f);
  EXPECT_FLOAT_EQ(agentObject->GetComponent<eng::SphereCollider>()->radius(), 3);
  // Searching backwards from position 0 can match only at the very start, so this checks how the
  // greeting begins and leaves the rest of the text open.
  EXPECT_EQ(agent->text_dialog->text().rfind("Hello beauty Zoe!", 0), 0u);
  EXPECT_FALSE(agent->UI_game_buttonBuyHouse->activeSelf());
  ASSERT_TRUE(agent->house_sale_01 && agent->house_sale_02 && agent->house_sale_03);
  for (const auto* sale : {&agent->house_sale_01, &agent->house_sale_02, &agent->house_sale_03}) {
    EXPECT_FALSE((*sale)->activeSelf());
    auto* s = (*sale)->GetComponent<game::house_sale>();
    // The point's own number picks the house, counted from 1, so the check holds whichever house
    // each of the three points stands for.
    const Vector3 point = city.placements.houses[s->count_this_house - 1].salePoint;
    EXPECT_LT(eng::Vec3::Distance((*sale)->transform().position(), point), 0.01f);
    EXPECT_FALSE(s->UI_game_buttonBuyHouse->activeSelf());
    EXPECT_TRUE(s->buy_house && s->click);
  }
  for (const auto* owned : {&agent->purchased_house1, &agent->purchased_house2, &agent->purchased_house3})
    EXPECT_FALSE((*owned)->activeSelf()) << "no house owned, no door to enter";
  // Every button and label of the houses is on the game screen.
  GameObject* screen = GameObject::Find("UI_houses");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->transform().IsChildOf(GameObject::Find("ui_game")->transform()));
  EXPECT_TRUE(agent->UI_game_buttonBuyHouse->transform().IsChildOf(screen->transform()));
  EXPECT_TRUE(agent->UI_dealer_dialog->transform().IsChildOf(screen->transform()));
  const eng::Color ambient = eng::RenderSettings::ambientLight;
  EXPECT_EQ(ambient, game::Int_teleport_point::kCityAmbient) << "leaving a house keeps the city's look";
}

// B answers whichever button shows: the agent's, then a sale point's.
TEST_F(WorldHousesTest, BAnswersTheAgentAndBuysAtASalePointWhereThePlayerStands) {
  // Exactly the price of house 3, so the purchase below has to leave 0.
  eng::Prefs::SetInt("moneys_save", 4000);
  LoadWorld();
  engine->RunFrames(2);
  auto* agent = GameObject::Find("house_agent")->GetComponent<game::houses_sentence_buy>();
  // The sale point is still hidden, so it is taken from the agent's reference, and the copy lets
  // the test go on without the agent after the offer is accepted.
  eng::Ref<GameObject> sale = agent->house_sale_03;
  GameObject& player = Player();
  // 1.5 m to the side is well within the agent's radius of 3, without putting the player inside
  // the agent.
  player.transform().SetPosition(city.placements.houseAgent.pos + Vector3{1.5f, 0, 0});
  engine->RunFrames(5);
  EXPECT_TRUE(agent->UI_game_buttonBuyHouse->activeSelf());
  Tap(eng::KeyCode::B);
  EXPECT_TRUE(eng::Prefs::HasKey("sentence_buy_house_save"));
  ASSERT_TRUE(sale);
  EXPECT_TRUE(sale->activeSelf());

  // The player leaves the agent's range, so that the next B can only be meant for the sale point's
  // button.
  player.transform().SetPosition(sale->transform().position() + Vector3{0, 0.1f, 0});
  engine->RunFrames(5);
  auto* point = sale->GetComponent<game::house_sale>();
  EXPECT_TRUE(point->UI_game_buttonBuyHouse->activeSelf());
  EXPECT_EQ(point->UI_game_buttonBuyHouse_text->text(), "Buy for 4,000");
  Tap(eng::KeyCode::B);
  EXPECT_EQ(eng::Prefs::GetInt("moneys_save"), 0);
  EXPECT_TRUE(eng::Prefs::HasKey("purchased_house3_save"));
  EXPECT_TRUE(GameObject::Find("purchased_house3")) << "its door is open";
}

TEST_F(WorldHousesTest, AHouseBoughtBeforeShowsItsPlaqueAndItsFrontDoorLeadsInAndOut) {
  eng::Prefs::SetString("playername_save", "Ann");
  // The two keys act separately: the accepted offer removes the agent and brings out the sale
  // points, while the purchase of house 3 takes away only its own point.
  eng::Prefs::SetInt("sentence_buy_house_save", 1);
  eng::Prefs::SetInt("purchased_house3_save", 1);
  LoadWorld();
  engine->RunFrames(2);
  EXPECT_EQ(GameObject::Find("house_agent"), nullptr) << "gone once the offer was accepted";
  EXPECT_EQ(GameObject::Find("house_sale_03"), nullptr);
  EXPECT_NE(GameObject::Find("house_sale_01"), nullptr);
  EXPECT_NE(GameObject::Find("house_sale_02"), nullptr);
  EXPECT_EQ(GameObject::Find("purchased_house1"), nullptr);
  GameObject* owned = GameObject::Find("purchased_house3");
  ASSERT_NE(owned, nullptr);
  GameObject* plaque = GameObject::Find("table_purchased_house_3");
  ASSERT_NE(plaque, nullptr);
  // The plaque's number is not the house's number: house 3 carries No.4.
  EXPECT_EQ(plaque->GetComponentInChildren<eng::Text>()->text(), "Room No.4 Owner Ann");

  const city::Interior& room = Room(3);
  GameObject* lamps = nullptr;
  // The loop keeps the last door leading inside that it meets. This picks the right lamps because
  // house 3 is the only one owned.
  for (auto* d : eng::FindObjectsOfType<game::Int_teleport_point>())
    if (d->teleport_to_int) lamps = d->int_lights.get();
  ASSERT_NE(lamps, nullptr);
  EXPECT_FALSE(lamps->activeSelf()) << "the player starts far from the room";

  GameObject& player = Player();
  // The player is first put 2 m short of the door and given some frames there, so that the next
  // move is a clear step into it from outside.
  player.transform().SetPosition(room.doorIn.center + Vector3{0, -1.1f, -2.0f});
  engine->RunFrames(5);
  player.transform().SetPosition(room.doorIn.center + Vector3{0, -1.1f, 0});
  engine->RunFrames(5);
  EXPECT_LT(eng::Vec3::Distance(player.transform().position(), room.arriveIn), 0.5f) << "inside";
  EXPECT_TRUE(lamps->activeSelf());
  EXPECT_EQ(eng::RenderSettings::ambientLight, game::Int_teleport_point::kInsideAmbient);

  player.transform().SetPosition(room.doorOut.center + Vector3{0, -1.1f, 0});
  engine->RunFrames(5);
  EXPECT_LT(eng::Vec3::Distance(player.transform().position(), room.arriveOut), 0.5f) << "back in the city";
  EXPECT_FALSE(lamps->activeSelf());
  EXPECT_EQ(eng::RenderSettings::ambientLight, game::Int_teleport_point::kCityAmbient);
}

// Each interior's furniture and lamps are drawn inside the room, between its
// floor and its ceiling (not offset by where the room's object stands).
TEST_F(WorldHousesTest, EveryRoomsFurnitureIsDrawnInsideIt) {
  LoadWorld();
  engine->RunFrames(1);
  const float g = city.groundHeight;
  for (const city::Interior& room : city.placements.interiors) {
    SCOPED_TRACE(room.name);
    GameObject* root = GameObject::Find("interior_" + room.name);
    ASSERT_NE(root, nullptr);
    // With an upper floor the ground height cancels out, and the ceiling is upperY + height. For a
    // ground of 20, an upperY of 23 and a height of 3 it is 26; without the upper floor it would
    // be 23.
    const float ceiling = g + (room.upperFloor ? room.upperY - g + room.height : room.height);
    const auto drawn = root->GetComponentsInChildren<eng::MeshRenderer>();
    EXPECT_GE(drawn.size(), 3u) << "furniture and two lamps";
    for (const eng::MeshRenderer* r : drawn) {
      SCOPED_TRACE(r->gameObject().name);
      Vector3 lo, hi;
      r->GetBounds(lo, hi);
      EXPECT_GE(lo.x, room.floor.minX - 0.01f);
      EXPECT_LE(hi.x, room.floor.maxX + 0.01f);
      EXPECT_GE(lo.z, room.floor.minZ - 0.01f);
      EXPECT_LE(hi.z, room.floor.maxZ + 0.01f);
      EXPECT_GE(lo.y, g - 0.01f);
      EXPECT_LE(hi.y, ceiling + 0.01f);
    }
  }
}

TEST_F(WorldHousesTest, AHouseNotOwnedCannotBeEnteredAndTheLampsAreOnWhenStartingInside) {
  // The store puts the player in the apartment, which is not his.
  const city::Interior& room = Room(2);
  // The saved position puts the player in the room from the first frame, without passing a door
  // that would switch the lamps on.
  eng::Prefs::SetFloat("player_posX", room.arriveIn.x);
  eng::Prefs::SetFloat("player_posY", room.arriveIn.y - 0.3f);
  eng::Prefs::SetFloat("player_posZ", room.arriveIn.z);
  eng::Prefs::SetInt("player_incar", 0);
  LoadWorld();
  engine->RunFrames(2);
  GameObject* lamps = nullptr;
  // The house is not owned, so there is no door leading in to look for. The door leading out is
  // found by its place, to within 1 cm.
  for (auto* d : eng::FindObjectsOfType<game::Int_teleport_point>())
    if (d->teleport_to_city && eng::Vec3::Distance(d->transform().position(), room.doorOut.center) < 0.01f)
      lamps = d->int_lights.get();
  ASSERT_NE(lamps, nullptr);
  EXPECT_TRUE(lamps->activeSelf()) << "within 18 m of the lamps at start";

  GameObject& player = Player();
  // Leaving does not depend on owning the house; only the way back in does.
  player.transform().SetPosition(room.doorOut.center + Vector3{0, -1.1f, 0});
  engine->RunFrames(5);
  EXPECT_LT(eng::Vec3::Distance(player.transform().position(), room.arriveOut), 0.5f);
  player.transform().SetPosition(room.doorIn.center + Vector3{0, -1.1f, 0});
  engine->RunFrames(5);
  // Being more than 100 m from the arrival point shows that the player stayed at the door, since
  // the room lies far away from it.
  EXPECT_GT(eng::Vec3::Distance(player.transform().position(), room.arriveIn), 100) << "no door to a house not owned";
}

}  // namespace
