// Random input through the real executable, headless: a monkey run recorded
// with --record and replayed with --input ends with the same stored places,
// and short monkey runs of five simulated minutes end with the car and the
// player on the land and every stored place a number.
#include <cmath>
#include <iostream>
#include <string>

#include "world_run.h"

namespace {

using Monkey = WorldRun;

// On the land, or in one of the rooms far from town.
bool OnTheLand(float x, float y, float z) {
  const bool land = x > 70 && x < 1400 && z > 200 && z < 1400;
  const bool rooms = x > 2060 && x < 2340 && z > 2060 && z < 2340;
  return (land || rooms) && y > 15 && y < 30;
}

// The sanitizer build runs the world about ten times slower: there the
// recorded run and the seeded runs last half as long.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kRecordedFrames = " --frames 3600";
constexpr const char* kFrames = " --frames 9000";
#else
constexpr const char* kRecordedFrames = " --frames 7200";
constexpr const char* kFrames = " --frames 18000";
#endif

TEST_F(Monkey, ARecordedRunReplaysToTheSamePlaces) {
  const std::string record = (dir / "monkey.txt").string();
  ASSERT_EQ(Run(std::string("--seed 3 --monkey 11") + kRecordedFrames + " --record " + record, "a.sqlite"), 0);
  ASSERT_EQ(Run(std::string("--seed 3") + kRecordedFrames + " --input " + record, "b.sqlite"), 0);
  const Places a = Stored("a.sqlite"), b = Stored("b.sqlite");
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-3f) << kPlaces[i];
  EXPECT_GT(std::hypot(a[0] - 696.4f, a[2] - 799.6f) + std::hypot(a[4] - 695.7f, a[6] - 828.14f), 5.0f)
      << "the monkey moved something";
}

// Every 2.5 s the world saves the car's place ("save_car_position"), and the
// player's only while on foot ("save_player_position"): the checks without the
// second are the ones spent in the car.
double ShareInTheCar(const std::string& log) {
  auto count = [&](const std::string& line) {
    int n = 0;
    for (size_t at = 0; (at = log.find(line, at)) != std::string::npos; at += line.size()) ++n;
    return n;
  };
  const int checks = count("save_car_position"), onFoot = count("save_player_position");
  return checks ? double(checks - onFoot) / checks : 0;
}

// One test per monkey seed, so the three five-minute runs go side by side.
class MonkeySeed : public WorldRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(MonkeySeed, FiveMinutesOfRandomInputEndOnTheLand) {
  const std::string seed = GetParam();
  ASSERT_EQ(Run("--seed 5 --monkey " + seed + kFrames, "monkey.sqlite"), 0);
  const double share = ShareInTheCar(Log());
  std::cout << "seed " << seed << ": " << int(share * 100) << " % of the checks in the car\n";
  const Places p = Stored("monkey.sqlite");
  for (size_t i = 0; i < p.size(); ++i) EXPECT_TRUE(std::isfinite(p[i])) << kPlaces[i];
  EXPECT_TRUE(OnTheLand(p[0], p[1], p[2])) << "car at " << p[0] << ", " << p[1] << ", " << p[2];
  EXPECT_TRUE(OnTheLand(p[4], p[5], p[6])) << "player at " << p[4] << ", " << p[5] << ", " << p[6];
  EXPECT_GT(std::hypot(p[0] - 696.4f, p[2] - 799.6f), 20.0f) << "the car was driven";
  EXPECT_GT(share, 0.25) << "it gets in and drives a good share of the time";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeed, ::testing::Values("1", "2", "3"));

}  // namespace
