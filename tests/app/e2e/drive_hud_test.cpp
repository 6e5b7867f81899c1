// The driving display's demo end to end: with the nitro unlocked the script
// gets in, drives the start's avenue west on a nitro burst, turns north at
// the two-way junction by x = 200 with the hand brake, stops, works the big
// map, gets out and quits. Without the burst the car would reach the
// junction seconds later and turn in the middle of a block.
#include <cmath>
#include <string>

#include "world_run.h"

namespace {

using DriveHud = WorldRun;

TEST_F(DriveHud, TheNitroCarriesTheCarToTheJunctionWhereItTurnsNorthAndThePlayerGetsOut) {
  eng::Prefs::Open(prefs());
  eng::Prefs::SetInt("nitro_unlocked", 1);  // the secret packs' reward, stored as the game stores it
  eng::Prefs::Close();
  ASSERT_EQ(Run("--traffic 0 --no-people --input " + Demo("drive_hud.txt")), 0);

  eng::Prefs::Open(prefs());
  const float x = eng::Prefs::GetFloat("maincar_posX"), z = eng::Prefs::GetFloat("maincar_posZ");
  const float yaw = eng::Prefs::GetFloat("maincar_rotY");
  const int incar = eng::Prefs::HasKey("player_incar") ? eng::Prefs::GetInt("player_incar") : -1;
  const bool nitro = eng::Prefs::HasKey("nitro_unlocked");
  eng::Prefs::Close();
  EXPECT_TRUE(nitro);
  EXPECT_NEAR(x, 200, 6) << "on the north-south road at x = 200";
  EXPECT_GT(z, 802) << "north of the avenue";
  EXPECT_LT(z, 860);
  EXPECT_LT(std::fabs(std::remainder(yaw, 360.0f)), 30) << "facing north after the turn: " << yaw;
  EXPECT_EQ(incar, 0) << "the player ended on foot";
}

}  // namespace
