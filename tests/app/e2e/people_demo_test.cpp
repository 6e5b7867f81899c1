// The people demo through the real executable, headless, with a fixed seed
// and no traffic (its scripted drive is about the people, and cars about
// the player would cross it): past a talking pair into the car, onto the
// pavement through a bin and a fence into another pair, and out again. Its report shows a kill and
// counts that add up.
#include <fstream>
#include <nlohmann/json.hpp>

#include "world_run.h"

namespace {

using PeopleDemo = WorldRun;

TEST_F(PeopleDemo, ACarRunsDownAPedestrianAndTheCountsAddUp) {
  const std::string report = (dir / "report.json").string();
  ASSERT_EQ(Run("--seed 1 --traffic 0 --input " + Demo("people.txt") + " --report " + report), 0) << Log();

  std::ifstream in(report);
  const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(r.is_discarded());
  eng::Prefs::Open(prefs());
  const int incar = eng::Prefs::GetInt("player_incar");
  eng::Prefs::Close();
  const nlohmann::json& people = r.at("population");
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
