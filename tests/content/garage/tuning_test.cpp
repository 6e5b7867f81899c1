// Tuning the player's car: the fresh start, both cars following every
// change with the same two materials, buying, refitting, short money, the
// random paint, stored values out of range, the display car's drop and the
// suspension heights.
#include <cmath>

#include "flow/save_keys.h"
#include "garage_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"
#include "vehicle/AIVehicle.h"
#include "vehicle/GameControl.h"

namespace {

using eng::GameObject;
using eng::Prefs;
using GC = game::Garage_controller;
using UT = game::Upgrade_tuning;

// The one shown child of `parent` whose name starts with `prefix` (-1: none,
// -2: several), as the set number at the name's end.
int ShownSet(const GameObject& parent, const std::string& prefix) {
  int shown = -1;
  for (eng::Transform* c : parent.transform().children()) {
    const std::string& n = c->gameObject().name;
    // rfind from position 0 matches only at the start of the name. Hidden children are passed
    // over, so sets that are present but not fitted do not count.
    if (n.rfind(prefix, 0) != 0 || !c->gameObject().activeSelf()) continue;
    // With the prefix "game_wheel_0" the name "game_wheel_02" leaves "2", so the result is 2. A
    // second match turns it into -2, and it stays -2 for further ones. Whatever follows the prefix
    // must begin with a number, or stoi throws.
    shown = shown == -1 ? std::stoi(n.substr(prefix.size())) : -2;
  }
  return shown;
}
// The path must lead to an existing child, since the result of Find is used at once.
GameObject& Child(const GameObject& go, const std::string& path) { return go.transform().Find(path)->gameObject(); }

// The fitted set and spoiler as each car shows them.
struct Fitted {
  int wheels, spoiler;  // spoiler 0: none
};
// The front left wheel gives the answer and the other three are checked against it here, so
// callers can compare one number and still notice a car with mixed wheels.
Fitted DrivingCar(const UT& t) {
  const GameObject& car = *t.main_game_car;
  Fitted f{ShownSet(Child(car, "wheel_FL"), "game_wheel_0"), ShownSet(Child(car, "car_baggage"), "game_car_spoiler")};
  for (const char* w : {"wheel_FR", "wheel_BL", "wheel_BR"})
    EXPECT_EQ(ShownSet(Child(car, w), "game_wheel_0"), f.wheels) << w;
  return f;
}
// The display car keeps its four wheels as one group per set, so there is no wheel-by-wheel check.
// Its spoilers hang on the body, not on the car's root.
Fitted DisplayCar(const UT& t) {
  return {ShownSet(*t.garage_car, "garage_group_wheels"), ShownSet(*t.garage_car_body, "garage_car_spoiler")};
}

TEST_F(GarageWorld, AFreshStoreStartsOnSetOneInRedWithTheLightTintAndNeutralSuspension) {
  Load();
  Seconds(0.1);
  EXPECT_EQ(tuning->my_wheels, 1);
  EXPECT_EQ(tuning->my_color, 2);
  EXPECT_EQ(tuning->car_body->color, tuning->car_color_2);
  EXPECT_FLOAT_EQ(tuning->car_glass->color.a, 0.35f);
  for (auto* c : {&tuning->game_car_wheel_FR_collider, &tuning->game_car_wheel_FL_collider,
                  &tuning->game_car_wheel_BR_collider, &tuning->game_car_wheel_BL_collider}) {
    ASSERT_TRUE(*c);
    EXPECT_FLOAT_EQ((*c)->GetComponent<eng::WheelCollider>()->suspensionDistance, 0.36f);
  }
  // The display car shows its suspension by the height of its body: 0.337 is the neutral setting,
  // and the lowered one tested below gives 0.234.
  EXPECT_FLOAT_EQ(tuning->garage_car_body->transform().localPosition().y, 0.337f);
  EXPECT_EQ(DrivingCar(*tuning).wheels, 1);
  EXPECT_EQ(DrivingCar(*tuning).spoiler, -1);
  EXPECT_EQ(DisplayCar(*tuning).wheels, 1);
  EXPECT_EQ(DisplayCar(*tuning).spoiler, -1);
  // While an item is locked, its lock picture stands in place of the select button, so exactly one
  // of the two is on.
  for (auto [lock, button] : {std::pair{&UT::Image_block_corner_wheel3, &UT::Button_select_wheel3},
                              {&UT::Image_block_corner_wheel6, &UT::Button_select_wheel6},
                              {&UT::Image_block_corner_spoiler2, &UT::Button_select_spoiler2},
                              {&UT::Image_block_corner_spoiler3, &UT::Button_select_spoiler3}}) {
    EXPECT_TRUE((tuning->*lock)->activeSelf());
    EXPECT_FALSE((tuning->*button)->activeSelf());
  }
  EXPECT_TRUE(tuning->Button_select_wheel2->activeSelf()) << "set 2 has no lock";
  EXPECT_TRUE(tuning->panel_cost_in_wheel2->activeSelf());
  EXPECT_EQ(TextOf(tuning->text_cost_moneys_wheel2), "800");
}

TEST_F(GarageWorld, BothCarsFollowEveryChangeAndShareTheirPaintAndGlass) {
  Load();
  // Enough for the whole list, so no step fails for want of money and opens the shop instead.
  GC::moneys = 100000;
  gc->button_garage_enter();
  gc->button_upgrade_enter();
  gc->button_tuning_enter();
  struct Step {
    const char* what;
    std::function<void()> change;
    Fitted want;
  };
  // The changes add up, and each row gives the complete state after it. Paint, tint and suspension
  // repeat {2, 1} because they must leave the wheels and the spoiler alone. A car without a
  // spoiler reads -1, as ShownSet finds no shown child.
  const Step steps[] = {
      {"wheel set 2", [&] { tuning->button_select_wheel_02(); }, {2, -1}},
      {"spoiler 1", [&] { tuning->button_select_spoiler_1(); }, {2, 1}},
      {"paint 3", [&] { tuning->button_select_color(3); }, {2, 1}},
      {"tint 3", [&] { tuning->button_select_tinted(3); }, {2, 1}},
      {"suspension down", [&] { tuning->button_select_suspension(2); }, {2, 1}},
      {"wheel set 1", [&] { tuning->button_select_wheel_01(); }, {1, 1}},
      {"no spoiler", [&] { tuning->button_select_no_spoiler(); }, {1, -1}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(DrivingCar(*tuning).wheels, s.want.wheels);
    EXPECT_EQ(DrivingCar(*tuning).spoiler, s.want.spoiler);
    EXPECT_EQ(DisplayCar(*tuning).wheels, s.want.wheels);
    EXPECT_EQ(DisplayCar(*tuning).spoiler, s.want.spoiler);
  }
  // Paint, tint and suspension are checked only after the later wheel and spoiler changes, which
  // must not reset them.
  EXPECT_EQ(tuning->car_body->color, tuning->car_color_3);
  EXPECT_FLOAT_EQ(tuning->car_glass->color.a, 0.9f);
  EXPECT_FLOAT_EQ(tuning->garage_car_body->transform().localPosition().y, 0.234f);
  // The body (every panel, the lids and doors included) in the paint; the
  // windscreen and the other windows in the glass.
  for (const GameObject* car : {tuning->main_game_car.get(), tuning->garage_car.get()}) {
    // The display car's panels sit one level deeper, under its body object; the driving car has
    // them directly under its root.
    const std::string at = car == tuning->garage_car.get() ? "garage_car_body/" : "";
    // Compares the material objects themselves, not their colours: both cars must hold the same
    // one, so that a single recolouring reaches both.
    EXPECT_EQ(Child(*car, at + "body").GetComponent<eng::MeshRenderer>()->material, tuning->car_body);
    for (const char* glass : {"front_glass", "windows"})
      EXPECT_EQ(Child(*car, at + glass).GetComponent<eng::MeshRenderer>()->material, tuning->car_glass) << glass;
  }
}

TEST_F(GarageWorld, AnItemIsBoughtOnceAtItsPriceThenRefittedFree) {
  Load();
  // Exactly the price of wheel set 2, so the purchase must also go through when it leaves nothing.
  GC::moneys = 800;
  tuning->button_select_wheel_02();
  EXPECT_EQ(GC::moneys, 0);
  EXPECT_EQ(LastSound(), "purchase");
  EXPECT_TRUE(Prefs::HasKey(keys::wheel2_purchased_save));
  EXPECT_EQ(Prefs::GetInt(keys::my_wheels_save), 2);
  EXPECT_FALSE(tuning->panel_cost_in_wheel2->activeSelf());
  EXPECT_EQ(TextOf(tuning->text_wheel2_select), "select");
  // Going to set 1 and back shows that the purchase is remembered: the second choice of set 2
  // plays "install" and succeeds with no money left.
  tuning->button_select_wheel_01();
  EXPECT_EQ(LastSound(), "install");
  tuning->button_select_wheel_02();
  EXPECT_EQ(LastSound(), "install");
  EXPECT_EQ(GC::moneys, 0) << "refitting is free";

  SCOPED_TRACE("short money changes nothing and opens the shop");
  GC::moneys = 999;
  gc->button_garage_enter();
  tuning->button_select_spoiler_1();
  EXPECT_TRUE(gc->ui_shoppanel->activeSelf());
  EXPECT_EQ(GC::moneys, 999);
  EXPECT_EQ(tuning->my_spoiler, 1);
  EXPECT_FALSE(Prefs::HasKey(keys::spoiler1_purchased_save));
  // Closes the shop again, so that the next check sees it opened by the refused tint and not left
  // open by the refused spoiler.
  gc->button_shop_exit();
  GC::moneys = 149;
  tuning->button_select_tinted(2);
  EXPECT_TRUE(gc->ui_shoppanel->activeSelf());
  EXPECT_EQ(tuning->my_tinted, 1);
}

TEST_F(GarageWorld, TheRandomPaintDrawsANewColourEachTimeAndIsPaidEachTime) {
  Load();
  // The sum covers exactly two paints, so the zero below shows that the second was charged
  // although the choice was already 5.
  GC::moneys = 500;
  tuning->button_select_color(5);
  // A copy of the colour, needed because the next paint changes the colour of the car's material.
  const eng::Color first = tuning->car_body->color;
  tuning->button_select_color(5);
  const eng::Color second = tuning->car_body->color;
  EXPECT_EQ(GC::moneys, 0);
  EXPECT_EQ(LastSound(), "spray_paint");
  // The fixture seeds the random generator before each test, so the same two colours come up on
  // every run and cannot match by chance only now and then.
  EXPECT_NE(first, second);
  for (float c : {second.r, second.g, second.b}) {
    EXPECT_GE(c, 0.0f);
    EXPECT_LE(c, 0.98f + 1e-6f) << "whole hundredths 0 … 98";
    EXPECT_NEAR(c * 100, std::round(c * 100), 1e-3f);
  }
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::random_color_r_save), tuning->random_color_r);
  Load();
  EXPECT_EQ(tuning->my_color, 5);
  EXPECT_EQ(tuning->car_body->color, second) << "restored after a restart";
}

TEST_F(GarageWorld, StoredChoicesOutOfRangeAreClampedWhenApplied) {
  // Stored before Load(), because the choices are read and applied as the world starts.
  Prefs::SetInt(keys::my_spoiler_save, 7);
  Prefs::SetInt(keys::my_wheels_save, 9);
  Prefs::SetInt(keys::my_tinted_save, 0);
  Load();
  EXPECT_EQ(tuning->my_spoiler, 4);
  // my_spoiler starts at 1 for no spoiler, so the set shown is one less: 7 is clamped to 4 and
  // shows spoiler 3. For wheels the number is the set itself, so 9 becomes 6 and shows set 6.
  EXPECT_EQ(DrivingCar(*tuning).spoiler, 3);
  EXPECT_EQ(tuning->my_tinted, 1);
  EXPECT_EQ(tuning->my_wheels, 6) << "a stored wheel number is clamped too";
  EXPECT_EQ(DrivingCar(*tuning).wheels, 6);
}

TEST_F(GarageWorld, TheDisplayCarDropsBackWithinASecondOfItsLift) {
  Load();
  // Lets the display car settle first, since its height here is the rest position that both later
  // checks use.
  Seconds(2);
  const float rest = tuning->garage_car->transform().position().y;
  tuning->DapCar();
  // Checked before any frame runs: DapCar lifts the car at once, and the fall back takes place in
  // the second that follows.
  EXPECT_NEAR(tuning->garage_car->transform().position().y, rest + 0.2f, 1e-4f);
  Seconds(1);
  EXPECT_NEAR(tuning->garage_car->transform().position().y, rest, 0.01f);
  EXPECT_NEAR(tuning->garage_car->transform().eulerAngles().y, 90, 0.01f) << "it does not turn";
}

TEST_F(GarageWorld, WithEachSuspensionTheCarRestsLevelAndDrivesStraight) {
  struct Case {
    int choice;
    float distance;
  };
  for (const Case& c : {Case{1, 0.36f}, Case{2, 0.1f}, Case{3, 0.56f}}) {
    SCOPED_TRACE(c.distance);
    Prefs::DeleteAll();
    // Stored after the wipe and before Load(), so the car is built with this suspension and with
    // defaults for everything else.
    Prefs::SetInt(keys::my_suspension_save, c.choice);
    Load();
    eng::GameObject::Find("Game_controller")->SetActive(false);  // no rescues or saves here
    // Gives the car time to drop onto its wheels and stop rocking before its angles are read.
    Seconds(3);
    const eng::Transform& car = tuning->main_game_car->transform();
    EXPECT_FLOAT_EQ(tuning->game_car_wheel_BL_collider->GetComponent<eng::WheelCollider>()->suspensionDistance,
                    c.distance);
    const eng::Vector3 e = car.eulerAngles();
    // Euler angles may come back near 360 for a slight tilt the other way; remainder turns 359.5
    // into -0.5, so both sides of level count as close to 0.
    EXPECT_NEAR(std::remainder(e.x, 360.0f), 0, 1.0f) << "level";
    EXPECT_NEAR(std::remainder(e.z, 360.0f), 0, 1.0f);
    EXPECT_GT(car.position().y - 0.15f, 20.05f) << "the body's underside clears the street";

    const float yaw = e.y;
    // Hands the car to the player's controls, so that the throttle set on the next line drives it.
    tuning->main_game_car->GetComponent<game::AIVehicle>()->vehicleStatus = game::VehicleStatus::Player;
    game::GameControl::accelFwd = 1;
    Seconds(3);
    // The throttle is a static that outlives the reload, so it is let go here before the next
    // suspension is tried.
    game::GameControl::accelFwd = 0;
    // The difference is wrapped in the same way, so a heading that crosses 0 degrees does not look
    // like a full turn.
    EXPECT_NEAR(std::remainder(car.eulerAngles().y - yaw, 360.0f), 0, 1.0f) << "a full-throttle run stays straight";
    // The car faces towards negative x, so the sign is flipped to get its forward speed. Without
    // this check a car that never moved would pass as driving straight.
    EXPECT_GT(tuning->main_game_car->GetComponent<eng::Rigidbody>()->velocity().x * -1, 5) << "and it drove off";
  }
}

}  // namespace
