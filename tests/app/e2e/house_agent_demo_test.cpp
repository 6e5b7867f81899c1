// The house agent's demo end to end from a fresh store: the agent answered
// (the offer stored), the coin past him taken, the car driven down to the
// avenue south of the dorm and left there, and the player standing in the
// dorm's sale area with the coin's money only: there the button reads "Not
// enough money", so the B pressed in the area buys nothing.
#include "world_run.h"

namespace {

class HouseAgentDemo : public WorldRun {};

TEST_F(HouseAgentDemo, TheAgentIsAnsweredTheCoinTakenAndTheDormNotBoughtWithTheCoinsMoney) {
  ASSERT_EQ(Run("--seed 1 --traffic 0 --no-people --input " + Demo("house_agent.txt")), 0) << Log();
  const Places p = Stored();
  EXPECT_NEAR(p[2], 498, 3) << "the car on the avenue south of the dorm";
  EXPECT_NEAR(p[0], 454, 8);
  EXPECT_NEAR(p[4], 432, 1.8f) << "the player in the dorm's 4 m sale area at (432, 554)";
  EXPECT_NEAR(p[6], 554, 1.8f);
  eng::Prefs::Open(prefs());
  EXPECT_TRUE(eng::Prefs::HasKey("sentence_buy_house_save")) << "the agent was answered";
  const int money = eng::Prefs::GetInt("moneys_save") + eng::Prefs::GetInt("goldparts_save");
  EXPECT_GT(money, 0) << "the coin was taken";
  EXPECT_LE(money, 79) << "nothing but the coin";
  EXPECT_FALSE(eng::Prefs::HasKey("purchased_house3_save")) << "B with too little money only clicks";
  EXPECT_EQ(eng::Prefs::GetInt("player_incar"), 0) << "the player ended on foot";
  eng::Prefs::Close();
}

}  // namespace
