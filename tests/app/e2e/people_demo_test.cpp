// The people demo through the real executable, headless, with a fixed seed:
// past a talking pair into the car, onto the pavement into another pair,
// and out again. Its report shows a kill and counts that add up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

TEST(PeopleDemo, ACarRunsDownAPedestrianAndTheCountsAddUp) {
  const fs::path dir = fs::temp_directory_path() / ("zelvar_people_demo_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string data = std::getenv("ZELVAR_TEST_DATA");
  const std::string cmd = "ZELVAR_NO_AUDIO=1 " + std::string(ZELVAR_EXE) + " --headless --scene 2 --seed 1 --prefs " +
                          (dir / "prefs.sqlite").string() + " --input " + data + "/demo/people.txt --report " +
                          (dir / "report.json").string() + " > " + (dir / "log.txt").string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::ifstream in(dir / "report.json");
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  eng::Prefs::Open(dir / "prefs.sqlite");
  const int incar = eng::Prefs::GetInt("player_incar");
  eng::Prefs::Close();
  fs::remove_all(dir);
  ASSERT_FALSE(report.is_discarded());
  const nlohmann::json& people = report.at("population");
  const nlohmann::json& humans = people.at("humans");
  EXPECT_GE(people.at("pedestrians_killed").get<int>(), 1);
  EXPECT_GE(humans.at("current").get<int>(), 0);
  EXPECT_LE(humans.at("current").get<int>(), humans.at("max").get<int>());
  EXPECT_LE(humans.at("peak").get<int>(), humans.at("max").get<int>());
  EXPECT_EQ(humans.at("current").get<int>(),
            people.at("pedestrians_spawned").get<int>() - people.at("pedestrians_despawned").get<int>());
  EXPECT_EQ(incar, 0) << "the player got out";
}

}  // namespace
