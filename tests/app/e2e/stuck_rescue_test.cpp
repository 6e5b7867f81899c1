// A save left stuck past the land's east edge, end to end: the demo starts
// from it, the first position check puts the car and the player back in
// town, the player walks to the car and drives it off; a second start keeps
// them where the demo left them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "app/command.h"
#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPlaces[] = {"maincar_posX", "maincar_posY", "maincar_posZ", "maincar_rotY",
                                   "player_posX",  "player_posY",  "player_posZ",  "player_rotY"};

class StuckRescue : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelvar_stuck_rescue_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stuck state as it was measured, and a yaw stored as a word.
    eng::Prefs::Open(prefs());
    for (auto [key, value] : {std::pair{"maincar_posX", 1486.3f}, {"maincar_posY", -51.9f}, {"maincar_posZ", 800.0f},
                              {"maincar_rotY", 90.0f}, {"player_posX", 1488.0f}, {"player_posY", -52.4f},
                              {"player_posZ", 802.5f}})
      eng::Prefs::SetFloat(key, value);
    eng::Prefs::SetString("player_rotY", "north");
    eng::Prefs::SetInt("player_incar", 0);
    eng::Prefs::Close();
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path prefs() const { return dir / "prefs.sqlite"; }
  int Run(const std::string& flags) {
    return test::RunCommand("ZELVAR_NO_AUDIO=1 " + std::string(ZELVAR_EXE) + " --headless --scene 2 --prefs " +
                            prefs().string() + " " + flags + " >> " + (dir / "log.txt").string() + " 2>&1")
        .exit;
  }
  std::array<float, std::size(kPlaces)> Stored() {
    std::array<float, std::size(kPlaces)> p{};
    eng::Prefs::Open(prefs());
    for (size_t i = 0; i < p.size(); ++i) p[i] = eng::Prefs::GetFloat(kPlaces[i]);
    eng::Prefs::Close();
    return p;
  }

  fs::path dir;
};

TEST_F(StuckRescue, TheDemoGetsBackToTownAndDrivesOff) {
  const std::string demo = std::string(std::getenv("ZELVAR_TEST_DATA")) + "/demo/stuck_rescue.txt";
  ASSERT_EQ(Run("--input " + demo), 0);
  const auto first = Stored();
  for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(std::isfinite(first[i])) << kPlaces[i];
  // The car's rescue point is (686.4, 21, 855.6): it was driven east from there.
  EXPECT_GT(first[0] - 686.4f, 30.0f) << "the car was driven from its rescue point: x " << first[0];
  EXPECT_NEAR(first[1], 20.6f, 0.3f) << "on its wheels on the ground";
  EXPECT_NEAR(first[2], 855.6f, 5.0f);
  EXPECT_NEAR(first[5], 20.05f, 0.3f) << "the player stands on the ground";
  EXPECT_LT(std::hypot(first[4] - first[0], first[6] - first[2]), 20.0f) << "near the car it left";
  std::ifstream in(dir / "log.txt");
  const std::string log{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(log.find("stored player_rotY is not a finite float"), std::string::npos) << log;

  ASSERT_EQ(Run("--frames 200"), 0);
  const auto second = Stored();
  EXPECT_NEAR(second[0], first[0], 0.5f) << "a second start keeps the car where it was left";
  EXPECT_NEAR(second[2], first[2], 0.5f);
}

}  // namespace
