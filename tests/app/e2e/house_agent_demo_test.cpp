// The house agent's demo end to end from a fresh store: the agent answered
// (the offer stored), the coin past him taken, the car driven off south
// down the road from the start and left there, the player on foot beside it.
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

TEST(HouseAgentDemo, TheAgentIsAnsweredTheCoinTakenAndTheCarDrivenSouth) {
  const fs::path dir = fs::temp_directory_path() / ("zelvar_house_agent_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string demo = std::string(std::getenv("ZELVAR_TEST_DATA")) + "/demo/house_agent.txt";
  const std::string cmd = "ZELVAR_NO_AUDIO=1 " + std::string(ZELVAR_EXE) + " --headless --scene 2 --seed 1 --traffic 0 --no-people --prefs " +
                          (dir / "prefs.sqlite").string() + " --input " + demo + " >> " + (dir / "log.txt").string() +
                          " 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  eng::Prefs::Open(dir / "prefs.sqlite");
  EXPECT_TRUE(eng::Prefs::HasKey("sentence_buy_house_save")) << "the agent was answered";
  EXPECT_GT(eng::Prefs::GetInt("moneys_save") + eng::Prefs::GetInt("goldparts_save"), 0) << "the coin was taken";
  const float x = eng::Prefs::GetFloat("maincar_posX"), z = eng::Prefs::GetFloat("maincar_posZ");
  EXPECT_NEAR(x, 650, 7) << "on the road south from the start";
  EXPECT_LT(z, 700);
  EXPECT_GT(z, 640);
  EXPECT_EQ(eng::Prefs::GetInt("player_incar"), 0) << "the player ended on foot";
  eng::Prefs::Close();
  fs::remove_all(dir);
}

}  // namespace
