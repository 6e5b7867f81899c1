// The houses through the executable, from stores the tests prepare: buying
// the dorm room at its sale point with exactly its price after the agent's
// offer, then going in at the front door of the room bought; the door of a
// house not bought; the country house's stair up to its upper floor.
#include <fstream>
#include <string>

#include "world_run.h"

namespace {

class Houses : public WorldRun {
 protected:
  // The world on `script` (lines of the --input format); its exit code.
  int RunScript(const std::string& script) const {
    const std::filesystem::path input = dir / "input.txt";
    std::ofstream(input) << script;
    return Run("--input " + input.string());
  }
  // A continued game with the player standing at (x, y, z) facing `yaw`.
  static void StoreStandingAt(float x, float y, float z, float yaw) {
    eng::Prefs::SetInt("continue_save", 1);
    eng::Prefs::SetInt("player_incar", 0);
    eng::Prefs::SetFloat("player_posX", x);
    eng::Prefs::SetFloat("player_posY", y);
    eng::Prefs::SetFloat("player_posZ", z);
    eng::Prefs::SetFloat("player_rotY", yaw);
    eng::Prefs::SetInt("startPrompt_save", 1);
  }
  // In front of the dorm room's door, walking at it: the places then stored.
  Places WalkAtTheDormDoor() const {
    eng::Prefs::Open(prefs());
    StoreStandingAt(425, 20.1f, 557.5f, 0);
    eng::Prefs::Close();
    EXPECT_EQ(RunScript("0.5 key w down\n2.0 key w up\n2.5 quit\n"), 0) << Log();
    return Stored();
  }
  static constexpr size_t kX = 4, kY = 5, kZ = 6;  // the player's place in Places
};

TEST_F(Houses, BuyingTheDormRoomWithItsPriceThenGoingInAtItsDoor) {
  eng::Prefs::Open(prefs());
  StoreStandingAt(431, 20.1f, 553, 0);  // in the dorm's sale area
  eng::Prefs::SetInt("sentence_buy_house_save", 1);
  eng::Prefs::SetInt("moneys_save", 4000);
  eng::Prefs::Close();
  // B as soon as the buy button shows; quit before the first income.
  ASSERT_EQ(RunScript("1.0 key b down\n1.1 key b up\n1.4 quit\n"), 0) << Log();
  eng::Prefs::Open(prefs());
  EXPECT_EQ(eng::Prefs::GetInt("moneys_save"), 0);
  EXPECT_TRUE(eng::Prefs::HasKey("purchased_house3_save"));
  eng::Prefs::Close();
  // Next: through the room's new door.
  const Places p = WalkAtTheDormDoor();
  EXPECT_NEAR(p[kX], 2300, 4) << "inside the dorm room";
  EXPECT_NEAR(p[kZ], 2100, 3);
  EXPECT_NEAR(p[kY], 20, 0.5f);
}

TEST_F(Houses, TheDoorOfAHouseNotBoughtStaysShut) {
  const Places p = WalkAtTheDormDoor();
  EXPECT_NEAR(p[kX], 425, 2) << "still at the dorm";
  EXPECT_NEAR(p[kZ], 559, 2);
}

TEST_F(Houses, TheCountryHousesStairClimbsToTheUpperFloor) {
  eng::Prefs::Open(prefs());
  StoreStandingAt(2093.3f, 20.1f, 2099.25f, 90);  // at the foot of the stair, facing up it
  eng::Prefs::SetInt("purchased_house1_save", 1);
  eng::Prefs::Close();
  ASSERT_EQ(RunScript("0.5 key w down\n5.0 key w up\n5.5 quit\n"), 0) << Log();
  const Places p = Stored();
  EXPECT_NEAR(p[kY], 23.2f, 0.1f) << "on the upper floor's level";
  EXPECT_GT(p[kX], 2102) << "past the top step, on the landing";
}

}  // namespace
