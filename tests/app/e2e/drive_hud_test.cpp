// The driving display's demo end to end: with the nitro unlocked the script
// gets in, drives the start's avenue west on a nitro burst, turns north at
// the two-way junction by x = 200 with the hand brake, stops, works the big
// map, gets out and quits. Without the burst the car would reach the
// junction seconds later and turn in the middle of a block.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

class DriveHud : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelvar_drive_hud_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path prefs() const { return dir / "prefs.sqlite"; }
  int Run(const std::string& flags) {
    const std::string cmd = "ZELVAR_NO_AUDIO=1 " + std::string(ZELVAR_EXE) + " --headless --scene 2 --prefs " +
                            prefs().string() + " " + flags + " >> " + (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir;
};

TEST_F(DriveHud, TheNitroCarriesTheCarToTheJunctionWhereItTurnsNorthAndThePlayerGetsOut) {
  eng::Prefs::Open(prefs());
  eng::Prefs::SetInt("nitro_unlocked", 1);  // the secret packs' reward, stored as the game stores it
  eng::Prefs::Close();
  const std::string demo = std::string(std::getenv("ZELVAR_TEST_DATA")) + "/demo/drive_hud.txt";
  ASSERT_EQ(Run("--input " + demo), 0);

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
