// Doorways between the city and an interior: where they put the player, the
// fade, the ambient light and the lamps; a car passes through; the lamps at
// start.
#include "flow/Game_controller.h"
#include "houses_fixture.h"
#include "platform/render/render_settings.h"
#include "vehicle/GameControl.h"
#include "world/Int_teleport_point.h"

namespace {

using eng::Vector3;
using game::Int_teleport_point;

// The arrival points lie clear of the doorway triggers, which reach 0.5 m either way in z.
// Arriving inside at z = 102 is 4 m from the inner door at 98, and arriving outside at -3 is 3 m
// from the city door, so an arrival does not set off the other doorway.
constexpr Vector3 kCityDoor{0, 0, 0}, kArriveIn{100, 0, 102}, kInsideDoor{100, 0, 98}, kArriveOut{0, 0, -3};
constexpr Vector3 kLamps{100, 2.8f, 100};

// World() has to run before Doorway(), which hands the controller, garage and lamps made there to
// the new doorway.
class DoorwayTest : public HousesTest {
 protected:
  // The world controller with the player body set as its player, idle (its
  // object stays inactive: only its player is read).
  eng::Rigidbody& World(const Vector3& playerAt) {
    garage = &Garage();
    eng::Rigidbody& body = Player();
    body.transform().SetPosition(playerAt);
    // A turn other than zero, so that a teleport that reset the rotation would show.
    body.transform().SetEulerAngles({0, 37, 0});
    controller = &Object("Game_controller", false);
    auto* c = controller->AddComponent<game::Game_controller>();
    c->main_game_player = &body.gameObject();
    lamps = &Object("int_lights");
    lamps->transform().SetPosition(kLamps);
    return body;
  }
  // Exactly one of the two direction flags is set, from the same argument.
  Int_teleport_point& Doorway(const Vector3& at, const Vector3& to, bool in) {
    eng::GameObject& go = Object(in ? "teleport_in" : "teleport_out");
    go.transform().SetPosition(at);
    auto* box = go.AddComponent<eng::BoxCollider>();
    box->SetSize({2, 2.4f, 1});
    box->SetCenter({0, 1.2f, 0});
    box->SetTrigger(true);
    auto* d = go.AddComponent<Int_teleport_point>();
    d->teleport_to_int = in;
    d->teleport_to_city = !in;
    d->game_controller_object = controller;
    d->garage_controller_object = &garage->gameObject();
    d->int_lights = lamps;
    eng::GameObject& point = Object("teleport_point");
    point.transform().SetPosition(to);
    d->teleport_point = &point.transform();
    return *d;
  }
  // The body starts 3 m in front of the door and enters the trigger within one frame. The fade
  // flag is cleared in between, so finding it true afterwards means that this crossing set it.
  void WalkInto(eng::Rigidbody& body, const Vector3& door) {
    MoveTo(body, door + Vector3{0, 0, -3});
    garage->BlackOutDisplay_action = false;
    body.MovePosition(door);
    Frames(1);
  }

  game::Garage_controller* garage = nullptr;
  eng::Ref<eng::GameObject> controller, lamps;
};

void ExpectAmbient(float grey) {
  const eng::Color a = eng::RenderSettings::ambientLight;
  EXPECT_FLOAT_EQ(a.r, grey);
  EXPECT_FLOAT_EQ(a.g, grey);
  EXPECT_FLOAT_EQ(a.b, grey);
  EXPECT_FLOAT_EQ(a.a, 1);
}

TEST_F(DoorwayTest, WalkingInAndOutMovesThePlayerFadesAndSwitchesTheLight) {
  eng::Rigidbody& player = World({-10, 0, 0});
  Doorway(kCityDoor, kArriveIn, true);
  Doorway(kInsideDoor, kArriveOut, false);
  // Differs from both 0.2 and 0.65, so each doorway's change of the light can be seen.
  eng::RenderSettings::ambientLight = {0.5f, 0.55f, 0.64f, 1};
  // The first frame switches the lamps off, as the player is well over 18 m from them.
  Frames(1);
  EXPECT_FALSE(lamps->activeSelf());

  WalkInto(player, kCityDoor);
  EXPECT_EQ(player.transform().position(), kArriveIn);
  EXPECT_NEAR(player.transform().eulerAngles().y, 37, 1e-3) << "the rotation stays";
  EXPECT_TRUE(garage->BlackOutDisplay_action);
  ExpectAmbient(0.2f);
  EXPECT_TRUE(lamps->activeSelf());

  WalkInto(player, kInsideDoor);
  EXPECT_EQ(player.transform().position(), kArriveOut);
  EXPECT_TRUE(garage->BlackOutDisplay_action);
  ExpectAmbient(0.65f);
  EXPECT_FALSE(lamps->activeSelf());
}

TEST_F(DoorwayTest, NothingHappensWhileDriving) {
  eng::Rigidbody& player = World({-10, 0, 0});
  Doorway(kCityDoor, kArriveIn, true);
  // The doorway's first frame runs before driving is set, so the colour saved next already
  // includes whatever the start did.
  Frames(1);
  const eng::Color before = eng::RenderSettings::ambientLight;
  game::GameControl::driving = true;
  WalkInto(player, kCityDoor);
  // The body is at the door itself, where it was moved, and not at the arrival point.
  EXPECT_EQ(player.transform().position(), kCityDoor);
  EXPECT_FALSE(garage->BlackOutDisplay_action);
  EXPECT_EQ(eng::RenderSettings::ambientLight, before);
  EXPECT_FALSE(lamps->activeSelf());
}

TEST_F(DoorwayTest, TheLampsAreOnAtStartOnlyWithin18Metres) {
  for (float d : {0.0f, 17.9f, 18.0f, 40.0f}) {
    SCOPED_TRACE(d);
    // The offset is along x alone, so the distance to the lamps is d itself. The limit is strict:
    // 17.9 leaves them on and 18.0 turns them off.
    World(kLamps + Vector3{d, 0, 0});
    lamps->SetActive(true);
    Doorway(kCityDoor, kArriveIn, true);
    Frames(1);
    EXPECT_EQ(lamps->activeSelf(), d < 18);
    // Each distance needs a new world, because the lamps are decided at the start. Restart() keeps
    // the store, so it is emptied separately.
    Restart();
    eng::Prefs::DeleteAll();
  }
}

}  // namespace
