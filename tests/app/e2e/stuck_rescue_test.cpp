// A save left stuck past the land's east edge, end to end: the demo starts
// from it, the first position check puts the car and the player back in
// town, the player walks to the car and drives it off; a second start keeps
// them where the demo left them.
#include <cmath>
#include <string>
#include <utility>

#include "platform/prefs/prefs.h"
#include "world_run.h"

namespace {

class StuckRescue : public WorldRun {
 protected:
  void SetUp() override {
    WorldRun::SetUp();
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
};

TEST_F(StuckRescue, TheDemoGetsBackToTownAndDrivesOff) {
  ASSERT_EQ(Run("--input " + Demo("stuck_rescue.txt")), 0);
  const auto first = Stored();
  for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(std::isfinite(first[i])) << kPlaces[i];
  // The car's rescue point is (686.4, 21, 855.6): it was driven east from there.
  EXPECT_GT(first[0] - 686.4f, 30.0f) << "the car was driven from its rescue point: x " << first[0];
  EXPECT_NEAR(first[1], 20.6f, 0.3f) << "on its wheels on the ground";
  EXPECT_NEAR(first[2], 855.6f, 5.0f);
  EXPECT_NEAR(first[5], 20.05f, 0.3f) << "the player stands on the ground";
  EXPECT_LT(std::hypot(first[4] - first[0], first[6] - first[2]), 20.0f) << "near the car it left";
  EXPECT_NE(Log().find("stored player_rotY is not a finite float"), std::string::npos) << Log();

  ASSERT_EQ(Run("--frames 200"), 0);
  const auto second = Stored();
  EXPECT_NEAR(second[0], first[0], 0.5f) << "a second start keeps the car where it was left";
  EXPECT_NEAR(second[2], first[2], 0.5f);
}

}  // namespace
