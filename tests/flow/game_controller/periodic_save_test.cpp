// The periodic saves of the wallet (every 2 s) and the positions (every
// 2.5 s), the 6 m rule near the car, the rescues and bounds, and the save at
// quit.
#include "flow/save_keys.h"
#include "garage/Garage_controller.h"
#include "platform/core/log.h"
#include "vehicle/GameControl.h"
#include "world_fixture.h"

using eng::Prefs;
using eng::Vector3;
using game::Garage_controller;

namespace {
// Reads the store and not the controller's fields, which lets a test tell a value that was merely
// refreshed from one that was written.
Vector3 SavedPlayer() {
  return {Prefs::GetFloat(keys::player_posX), Prefs::GetFloat(keys::player_posY), Prefs::GetFloat(keys::player_posZ)};
}
Vector3 SavedCar() {
  return {Prefs::GetFloat(keys::maincar_posX), Prefs::GetFloat(keys::maincar_posY),
          Prefs::GetFloat(keys::maincar_posZ)};
}
}  // namespace

TEST_F(WorldControllerTest, TheWalletIsSavedTwoSecondsAfterStartAndEveryTwoSeconds) {
  // The wallet lives in class-level values, so it can be filled before the world is built and
  // changed later without going through the controller.
  Garage_controller::moneys = 120;
  Garage_controller::gold_parts = 3;
  Build();
  Seconds(1.95);
  EXPECT_FALSE(Prefs::HasKey(keys::moneys_save));
  EXPECT_FALSE(Prefs::HasKey(keys::goldparts_save));
  Seconds(0.1);
  EXPECT_EQ(Prefs::GetInt(keys::moneys_save), 120);
  EXPECT_EQ(Prefs::GetInt(keys::goldparts_save), 3);
  Garage_controller::moneys = 500;
  // 3.85 s in, just before the second save, so the store still holds the old sum. The next 0.2 s
  // cross the 4 s mark.
  Seconds(1.8);
  EXPECT_EQ(Prefs::GetInt(keys::moneys_save), 120);
  Seconds(0.2);
  EXPECT_EQ(Prefs::GetInt(keys::moneys_save), 500);
}

TEST_F(WorldControllerTest, AStoredWalletLoadedByTheGarageIsStillStoredAfterFiveSecondsOfPlay) {
  Prefs::SetInt(keys::moneys_save, 1234);
  Prefs::SetInt(keys::goldparts_save, 7);
  // The garage must read the stored wallet before the first save at 2 s. Otherwise the controller
  // would write the class-level values over it and the player's money would be lost. Five seconds
  // cover the saves at 2 s and 4 s.
  withGarage = true;
  Build();
  Seconds(5);
  EXPECT_EQ(Prefs::GetInt(keys::moneys_save), 1234);
  EXPECT_EQ(Prefs::GetInt(keys::goldparts_save), 7);
}

TEST_F(WorldControllerTest, PositionsAreSavedEveryTwoAndAHalfSeconds) {
  eng::log::StartCapture();
  Build();
  Seconds(2.4);
  EXPECT_FALSE(Prefs::HasKey(keys::maincar_posX));
  EXPECT_FALSE(Prefs::HasKey(keys::player_posX));
  // The car is moved after the start and just before the first pass, so the saved place proves
  // that the pass reads the car as it stands then. The player has not moved and is saved at the
  // start place.
  car->transform().SetPosition({600, 20, 700});
  car->transform().SetEulerAngles({0, 30, 0});
  Seconds(0.2);
  ExpectNear(SavedCar(), {600, 20, 700});
  EXPECT_NEAR(Prefs::GetFloat(keys::maincar_rotY), 30.0f, 1e-3f);
  ExpectNear(SavedPlayer(), {695.7f, 20.8f, 828.14f});
  EXPECT_EQ(Prefs::GetInt(keys::player_incar), 0);
  EXPECT_TRUE(eng::log::Contains("save_player_position"));
  EXPECT_TRUE(eng::log::Contains("save_car_position"));
  car->transform().SetPosition({610, 20, 700});
  // 4.9 s in, ahead of the pass at 5 s: the earlier place must still be stored. The car's move
  // alone writes nothing.
  Seconds(2.3);
  ExpectNear(SavedCar(), {600, 20, 700});
  Seconds(0.2);
  ExpectNear(SavedCar(), {610, 20, 700});
  eng::log::StopCapture();
}

TEST_F(WorldControllerTest, WithinSixMetresOfTheCarThePlayerFieldsKeepTheLastValueTakenFartherAway) {
  Build();
  const Vector3 c = CarAt();
  struct Step {
    Vector3 offset;  // of the player from the car at the check
    Vector3 saved;   // offset of the saved player position from the car
  };
  // The near steps expect the 6.5 m offset of the first step, because the fields hold the last
  // place taken outside 6 m. At 5.5 m and at 3 m nothing new is taken, and at 20 m the fields
  // follow the player again.
  const Step steps[] = {
      {{6.5f, 0, 0}, {6.5f, 0, 0}},  // away: taken
      {{5.5f, 0, 0}, {6.5f, 0, 0}},  // near: kept
      {{0, 0, 3}, {6.5f, 0, 0}},
      {{0, 0, 20}, {0, 0, 20}},  // away again: taken
  };
  double t = 0;
  for (const Step& s : steps) {
    player->transform().SetPosition(c + s.offset);
    t += 2.5;
    // Aims at an absolute time, 0.05 s after each pass, so that frame rounding does not add up
    // over the steps and drift across a pass.
    Seconds(t + 0.05 - eng::Time::time);
    SCOPED_TRACE(t);
    ExpectNear(SavedPlayer(), c + s.saved);
  }
}

TEST_F(WorldControllerTest, WhileDrivingOnlyTheInCarFlagIsWrittenForThePlayer) {
  Build();
  game::GameControl::driving = true;
  // Set 30 m away from the car, so the 6 m rule cannot be the reason why the player's position
  // stays out of the store.
  player->transform().SetPosition(CarAt() + Vector3{30, 0, 0});
  Seconds(2.6);
  EXPECT_EQ(Prefs::GetInt(keys::player_incar), 1);
  EXPECT_FALSE(Prefs::HasKey(keys::player_posX));
  SCOPED_TRACE("the fields are still refreshed");
  ExpectNear(gc->player_position, CarAt() + Vector3{30, 0, 0});
  EXPECT_TRUE(Prefs::HasKey(keys::maincar_posX));
}

TEST_F(WorldControllerTest, FallenOrStrayCarsAndCharactersArePutBackAndTheReadValueSaved) {
  struct Case {
    const char* what;
    Vector3 player, car;                // where each is before the check
    Vector3 playerAfter, carAfter;      // where each is after it
  };
  // The one not under test stands here. The two places are about 73 m apart, so the 6 m rule does
  // not keep the player's new position from being read.
  const Vector3 p{720, 20, 820}, c{650, 20, 800};
  const Vector3 playerRescue = game::Game_controller::kPlayerRescuePoint;
  const Vector3 carRescue = game::Game_controller::kCarRescuePoint;
  // Being outside the bounds outranks having fallen: a player at x 3000 and height -20 goes to the
  // rescue point and is not lifted in place. Inside the bounds a fallen body keeps its x and z and
  // returns at height 21, unless there is nothing below, as at x 2200, where the rescue point is
  // used again.
  const Case cases[] = {
      {"player below -10", {720, -10.5f, 820}, c, {720, 21, 820}, c},
      {"player at -9.5 stays", {720, -9.5f, 820}, c, {720, -9.5f, 820}, c},
      {"car below 10", p, {650, 9.5f, 800}, p, {650, 21, 800}},
      {"car at 10.5 stays", p, {650, 10.5f, 800}, p, {650, 10.5f, 800}},
      {"player east of the bounds", {2501, 20, 820}, c, playerRescue, c},
      {"player south of the bounds", {720, 20, -571}, c, playerRescue, c},
      {"player on the west edge stays", {-500, 20, 820}, c, {-500, 20, 820}, c},
      {"car north of the bounds", p, {650, 20, 2501}, p, carRescue},
      {"car west of the bounds", p, {-501, 20, 800}, p, carRescue},
      {"player fallen outside", {3000, -20, 820}, c, playerRescue, c},
      {"car fallen outside", p, {650, -30, -600}, p, carRescue},
      {"car above 500 counts as fallen", p, {650, 501, 800}, p, {650, 21, 800}},
      {"player above 500 counts as fallen", {720, 1e30f, 820}, c, {720, 21, 820}, c},
      {"car fallen with nothing below", p, {2200, 5, 800}, p, carRescue},
      {"player fallen with nothing below", {2200, -20, 820}, c, playerRescue, c},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Rebuilds the fixture by hand so that each case starts with an empty store and a fresh clock.
    // The framework's own calls cover the setup before the first case and the cleanup after the
    // last.
    TearDown();
    SetUp();
    Build();
    player->transform().SetPosition(k.player);
    car->transform().SetPosition(k.car);
    Seconds(2.55);
    ExpectNear(PlayerAt(), k.playerAfter);
    ExpectNear(CarAt(), k.carAfter);
    // The pass saves what it read before correcting it, so the bad position is in the store for
    // one interval of 2.5 s. A start from such a store therefore has to cope with it.
    ExpectNear(SavedPlayer(), k.player);
    ExpectNear(SavedCar(), k.car);
    Seconds(2.5);
    SCOPED_TRACE("a corrected position is saved on the next pass");
    ExpectNear(SavedPlayer(), k.playerAfter);
    ExpectNear(SavedCar(), k.carAfter);
  }
}

TEST_F(WorldControllerTest, QuittingBeforeTheFirstSaveStillWritesTheWalletAndTheFields) {
  Prefs::SetInt(keys::player_incar, 0);
  Build();
  // One second is short of both the wallet save at 2 s and the position pass at 2.5 s, so whatever
  // is in the store afterwards came from quitting.
  Seconds(1.0);
  Garage_controller::moneys = 77;
  Garage_controller::gold_parts = 5;
  // The fields are given values that match no object in the world, which shows that quitting
  // writes the fields and does not read the objects again. The two places are about 5.2 m apart,
  // so the 6 m rule limits what is taken into the fields, not what quitting writes.
  gc->player_position = {1, 2, 3};
  gc->player_rotation = {0, 40, 0};
  gc->maincar_position = {4, 5, 6};
  gc->maincar_rotation = {0, 50, 0};
  // The periodic pass writes 0 or 1 here, so a 9 that survives shows that quitting left the flag
  // alone.
  Prefs::SetInt(keys::player_incar, 9);
  engine->Quit();
  EXPECT_EQ(Prefs::GetInt(keys::moneys_save), 77);
  EXPECT_EQ(Prefs::GetInt(keys::goldparts_save), 5);
  ExpectNear(SavedPlayer(), {1, 2, 3});
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::player_rotY), 40.0f);
  ExpectNear(SavedCar(), {4, 5, 6});
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::maincar_rotY), 50.0f);
  EXPECT_EQ(Prefs::GetInt(keys::player_incar), 9) << "not written at quit";
}
