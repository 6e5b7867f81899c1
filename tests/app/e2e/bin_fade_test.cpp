// The knocked-bin demo through the real executable, headless: the player
// walks into a bin, which comes loose and is removed at its time; the report
// counts one prop hit and one removed.
#include <fstream>
#include <nlohmann/json.hpp>

#include "world_run.h"

namespace {

using BinFadeDemo = WorldRun;

TEST_F(BinFadeDemo, AWalkerKnocksABinLooseAndItGoesAtItsTime) {
  const std::string report = (dir / "report.json").string();
  ASSERT_EQ(Run("--seed 1 --traffic 0 --no-people --input " + Demo("bin_fade.txt") + " --report " + report), 0)
      << Log();
  std::ifstream in(report);
  const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(r.is_discarded());
  const nlohmann::json& props = r.at("props");
  EXPECT_EQ(props.at("hit").get<int>(), 1);
  EXPECT_EQ(props.at("removed").get<int>(), 1);
}

}  // namespace
