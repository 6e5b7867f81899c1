// The garage tour end to end: from a preference file with money and parts,
// the demo script buys a power level and one item in each tuning menu,
// visits the shop and the settings and drives off; the store holds every
// purchase and the balances left, and a second start keeps them.
#include <string>

#include "world_run.h"

namespace {

using GarageTour = WorldRun;

TEST_F(GarageTour, PurchasesAreStoredAndASecondStartKeepsThem) {
  eng::Prefs::Open(prefs());
  eng::Prefs::SetInt("moneys_save", 5000);
  eng::Prefs::SetInt("goldparts_save", 3);
  eng::Prefs::Close();
  ASSERT_EQ(Run("--no-people --input " + Demo("garage_tour.txt")), 0);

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
    eng::Prefs::Open(prefs());
    for (const Stored& s : expected) EXPECT_EQ(eng::Prefs::GetInt(s.key), s.value) << s.key;
    EXPECT_EQ(eng::Prefs::GetFloat("language"), 0.0f) << "back in English";
    if (run == 0) EXPECT_LT(eng::Prefs::GetFloat("maincar_posX"), 696.4f - 50) << "the car drove off west";
    eng::Prefs::Close();
    if (run == 0) ASSERT_EQ(Run("--frames 300"), 0);
  }
}

}  // namespace
