// The world start: where the car and the player are put from the store (or
// its defaults), the "player_incar" rules, the found parts removed, and the
// car finder, its error panel and the button's horn silenced.
#include "flow/save_keys.h"
#include "world_fixture.h"

using eng::Prefs;
using eng::Vector3;

TEST_F(WorldControllerTest, AFreshStorePutsTheCarAndThePlayerOnFootAtTheStart) {
  Build();
  ExpectNear(CarAt(), {696.4f, 20.65f, 799.6f});
  ExpectYaw(Yaw(car), -90.1f);
  ExpectNear(PlayerAt(), {695.7f, 20.8f, 828.14f});
  ExpectYaw(Yaw(player), -179.5f);
  EXPECT_EQ(gc->main_game_player.get(), player);
  EXPECT_EQ(playerCamera->target.get(), &player->transform());
  EXPECT_EQ(gc->point_player_spawn_near_car.get(), spawn);
  EXPECT_FALSE(gc->button_find_teleport_car->activeSelf());
  EXPECT_FALSE(gc->ui_panel_error_find_car->activeSelf());
  EXPECT_FALSE(gc->panelErrorFindCarActive);
  EXPECT_FALSE(gc->horn_2->isPlaying());
}

TEST_F(WorldControllerTest, StoredHeightsComeBackRaisedTheCarByHalfAMetreThePlayerByOne) {
  Prefs::SetFloat(keys::maincar_posX, 300.0f);
  Prefs::SetFloat(keys::maincar_posY, 20.0f);
  Prefs::SetFloat(keys::maincar_posZ, 400.0f);
  Prefs::SetFloat(keys::maincar_rotY, 45.0f);
  Prefs::SetFloat(keys::player_posX, 310.0f);
  Prefs::SetFloat(keys::player_posY, 20.0f);
  Prefs::SetFloat(keys::player_posZ, 410.0f);
  Prefs::SetFloat(keys::player_rotY, 10.0f);
  Prefs::SetInt(keys::player_incar, 0);
  Build();
  ExpectNear(CarAt(), {300.0f, 20.5f, 400.0f});
  ExpectYaw(Yaw(car), 45.0f);
  ExpectNear(PlayerAt(), {310.0f, 21.0f, 410.0f});
  ExpectYaw(Yaw(player), 10.0f);
  ExpectNear(gc->player_position, {310.0f, 20.5f, 410.0f});
  ExpectNear(gc->maincar_position, {300.0f, 20.5f, 400.0f});
}

TEST_F(WorldControllerTest, PlayerInCarDecidesWhetherThePlayerStartsBesideTheCar) {
  struct Case {
    int incar;
    bool beside;  // else: placed at its own stored position, or (any other value) not moved
    bool moved;
  };
  for (const Case c : {Case{1, true, true}, Case{0, false, true}, Case{2, false, false},
                       Case{-1, false, false}}) {
    SCOPED_TRACE(c.incar);
    TearDown();
    SetUp();
    Prefs::SetFloat(keys::maincar_posX, 300.0f);
    Prefs::SetFloat(keys::maincar_posY, 20.0f);
    Prefs::SetFloat(keys::maincar_posZ, 400.0f);
    Prefs::SetFloat(keys::maincar_rotY, 90.0f);
    Prefs::SetFloat(keys::player_posY, 30.0f);
    Prefs::SetInt(keys::player_incar, c.incar);
    Build();
    if (c.beside) {
      // The spawn point 1.5 m to the car's left, turned with the car's yaw of 90.
      ExpectNear(PlayerAt(), {300.0f, 20.5f, 401.5f});
      ExpectNear(PlayerAt(), spawn->transform().position());
      ExpectYaw(Yaw(player), 90.0f);
    } else if (c.moved) {
      ExpectNear(PlayerAt(), {695.7f, 31.0f, 828.14f});
      ExpectYaw(Yaw(player), -179.5f);
    } else {
      ExpectNear(PlayerAt(), kPlayerUnmoved);
    }
  }
}

TEST_F(WorldControllerTest, EveryPartAlreadyFoundHasItsDropRemoved) {
  Prefs::SetInt(keys::unlock_wheel4_save, 1);
  Prefs::SetInt(keys::unlock_spoiler3_save, 1);
  Prefs::SetInt(keys::unlock_wheel6_save, 1);
  Build();
  Frames(1);
  for (const char* name : kDrops) {
    const bool found = std::string(name) == "Drop_wheel04" || std::string(name) == "Drop_spoiler03" ||
                       std::string(name) == "Drop_wheel06";
    EXPECT_EQ(eng::GameObject::Find(name) == nullptr, found) << name;
  }
  EXPECT_FALSE(gc->temp_drop_object) << "the last one removed is gone";
}
