// The houses through the executable, from stores the tests prepare: buying
// the dorm room at its sale point with exactly its price after the agent's
// offer, then going in at the front door of the room bought; the country
// house's stair up to its upper floor.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

class Houses : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelvar_houses_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path prefs() const { return dir / "prefs.sqlite"; }
  // Runs the world on `script` (lines of the --input format).
  int Run(const std::string& script) {
    const fs::path input = dir / "input.txt";
    std::ofstream(input) << script;
    const std::string cmd = "ZELVAR_NO_AUDIO=1 " + std::string(ZELVAR_EXE) + " --headless --scene 2 --prefs " +
                            prefs().string() + " --input " + input.string() + " >> " + (dir / "log.txt").string() +
                            " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A continued game with the player standing at (x, z) facing `yaw`.
  void StoreStandingAt(float x, float y, float z, float yaw) {
    eng::Prefs::SetInt("continue_save", 1);
    eng::Prefs::SetInt("player_incar", 0);
    eng::Prefs::SetFloat("player_posX", x);
    eng::Prefs::SetFloat("player_posY", y);
    eng::Prefs::SetFloat("player_posZ", z);
    eng::Prefs::SetFloat("player_rotY", yaw);
    eng::Prefs::SetInt("startPrompt_save", 1);
  }
  struct Position {
    float x, y, z;
  };
  Position StoredPlayer() {
    eng::Prefs::Open(prefs());
    const Position p{eng::Prefs::GetFloat("player_posX"), eng::Prefs::GetFloat("player_posY"),
                     eng::Prefs::GetFloat("player_posZ")};
    eng::Prefs::Close();
    return p;
  }
  fs::path dir;
};

TEST_F(Houses, BuyingTheDormRoomWithItsPriceThenGoingInAtItsDoor) {
  eng::Prefs::Open(prefs());
  StoreStandingAt(431, 20.1f, 553, 0);  // in the dorm's sale area
  eng::Prefs::SetInt("sentence_buy_house_save", 1);
  eng::Prefs::SetInt("moneys_save", 4000);
  eng::Prefs::Close();
  // B as soon as the buy button shows; quit before the first income.
  ASSERT_EQ(Run("1.0 key b down\n1.1 key b up\n1.4 quit\n"), 0);
  eng::Prefs::Open(prefs());
  EXPECT_EQ(eng::Prefs::GetInt("moneys_save"), 0);
  EXPECT_TRUE(eng::Prefs::HasKey("purchased_house3_save"));
  // Next: in front of the room's new door, walking in.
  StoreStandingAt(425, 20.1f, 557.5f, 0);
  eng::Prefs::Close();
  ASSERT_EQ(Run("0.5 key w down\n2.0 key w up\n2.5 quit\n"), 0);
  const Position p = StoredPlayer();
  EXPECT_NEAR(p.x, 2300, 4) << "inside the dorm room";
  EXPECT_NEAR(p.z, 2100, 3);
  EXPECT_NEAR(p.y, 20, 0.5f);
}

TEST_F(Houses, TheDoorOfAHouseNotBoughtStaysShut) {
  eng::Prefs::Open(prefs());
  StoreStandingAt(425, 20.1f, 557.5f, 0);
  eng::Prefs::Close();
  ASSERT_EQ(Run("0.5 key w down\n2.0 key w up\n2.5 quit\n"), 0);
  const Position p = StoredPlayer();
  EXPECT_NEAR(p.x, 425, 2) << "still at the dorm";
  EXPECT_NEAR(p.z, 559, 2);
}

TEST_F(Houses, TheCountryHousesStairClimbsToTheUpperFloor) {
  eng::Prefs::Open(prefs());
  StoreStandingAt(2093.3f, 20.1f, 2099.25f, 90);  // at the foot of the stair, facing up it
  eng::Prefs::SetInt("purchased_house1_save", 1);
  eng::Prefs::Close();
  ASSERT_EQ(Run("0.5 key w down\n5.0 key w up\n5.5 quit\n"), 0);
  const Position p = StoredPlayer();
  EXPECT_NEAR(p.y, 23.2f, 0.1f) << "on the upper floor's level";
  EXPECT_GT(p.x, 2102) << "past the top step, on the landing";
}

}  // namespace
