// The garage tour end to end: from a preference file with money and parts,
// the demo script buys a power level and one item in each tuning menu,
// visits the shop and the settings and drives off; the store holds every
// purchase and the balances left, and a second start keeps them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

class GarageTour : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelvar_garage_tour_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& flags) {
    const std::string cmd = "ZELVAR_NO_AUDIO=1 " + std::string(ZELVAR_EXE) + " --headless --scene 2 --prefs " +
                            (dir / "prefs.sqlite").string() + " " + flags + " > " + (dir / "log.txt").string() +
                            " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Store() const { return dir / "prefs.sqlite"; }

  fs::path dir;
};

TEST_F(GarageTour, PurchasesAreStoredAndASecondStartKeepsThem) {
  eng::Prefs::Open(Store());
  eng::Prefs::SetInt("moneys_save", 5000);
  eng::Prefs::SetInt("goldparts_save", 3);
  eng::Prefs::Close();
  const std::string demo = std::string(std::getenv("ZELVAR_TEST_DATA")) + "/demo/garage_tour.txt";
  ASSERT_EQ(Run("--input " + demo), 0);

  struct Stored {
    const char* key;
    int value;
  };
  const Stored expected[] = {
      {"moneys_save", 5000 - 600 - 800 - 250 - 150 - 400 - 1000},
      {"goldparts_save", 2},
      {"power_engine_lvl_save", 1},
      {"my_wheels_save", 2},
      {"wheel2_purchased_save", 1},
      {"my_color_save", 3},
      {"my_tinted_save", 2},
      {"my_suspension_save", 3},
      {"my_spoiler_save", 2},
      {"spoiler1_purchased_save", 1},
  };
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "after the tour" : "after a second start");
    eng::Prefs::Open(Store());
    for (const Stored& s : expected) EXPECT_EQ(eng::Prefs::GetInt(s.key), s.value) << s.key;
    EXPECT_EQ(eng::Prefs::GetFloat("language"), 0.0f) << "back in English";
    if (run == 0) EXPECT_LT(eng::Prefs::GetFloat("maincar_posX"), 696.4f - 50) << "the car drove off west";
    eng::Prefs::Close();
    if (run == 0) ASSERT_EQ(Run("--frames 300"), 0);
  }
}

}  // namespace
