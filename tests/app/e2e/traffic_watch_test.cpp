// The traffic watch demo through the real executable, headless, with the
// world's traffic on and no seed given: the player walks to the car,
// watches the light junction through a cycle, then drives west through it
// at its green, the cross traffic held at red, and stops beyond: the drive
// holds whatever traffic the draw brings.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/city/city_data.h"
#include "platform/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

TEST(TrafficWatch, DemoDrivesThroughTheLightJunctionAndStopsBeyondIt) {
  const fs::path dir = fs::temp_directory_path() / ("zelvar_traffic_watch_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string data = std::getenv("ZELVAR_TEST_DATA");
  const std::string cmd = "ZELVAR_NO_AUDIO=1 " + std::string(ZELVAR_EXE) + " --headless --scene 2 --prefs " +
                          (dir / "prefs.sqlite").string() + " --input " + data + "/demo/traffic_watch.txt > " +
                          (dir / "log.txt").string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  eng::Prefs::Open(dir / "prefs.sqlite");
  const float x = eng::Prefs::GetFloat("maincar_posX"), z = eng::Prefs::GetFloat("maincar_posZ");
  const int incar = eng::Prefs::GetInt("player_incar");
  eng::Prefs::Close();
  fs::remove_all(dir);
  // The junction of the avenues lies at x 650 on the z 795 avenue.
  EXPECT_LT(x, 640) << "drove through the junction";
  EXPECT_GT(x, 510) << "stopped before the next one";
  EXPECT_NEAR(z, 799.6f, 2.5f) << "in its lane";
  EXPECT_EQ(incar, 1);
}

}  // namespace
