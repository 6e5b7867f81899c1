// The engine upgrades: each level's row on the car and the screen, buying
// the next level, and stored levels out of range.
#include "flow/save_keys.h"
#include "garage_world.h"
#include "vehicle/VehicleControl.h"

namespace {

using eng::Prefs;
using GC = game::Garage_controller;

// These tests drive the garage controller that Load() brings up, then compare what it shows with
// the settings on the car. A stored level has to be in Prefs before Load(), because the first
// refresh takes it from there; money and gold parts are set straight on the controller's static
// counters instead. Car() reads the settings afresh on each call, so a check after a purchase or a
// second refresh sees the new values. LampsOn() does the same for the two rows of lamps.
const game::CarSetting& Car(const GC& gc) { return gc.main_car->GetComponent<game::VehicleControl>()->carSetting; }

int LampsOn(const GC& gc, bool power) {
  const eng::Ref<eng::GameObject>* lamps[2][6] = {
      {&gc.green_powerengine_lvl_1, &gc.green_powerengine_lvl_2, &gc.green_powerengine_lvl_3,
       &gc.green_powerengine_lvl_4, &gc.green_powerengine_lvl_5, &gc.green_powerengine_lvl_6},
      {&gc.green_maxspeed_lvl_1, &gc.green_maxspeed_lvl_2, &gc.green_maxspeed_lvl_3, &gc.green_maxspeed_lvl_4,
       &gc.green_maxspeed_lvl_5, &gc.green_maxspeed_lvl_6}};
  int on = 0;
  for (int i = 0; i < 6; ++i) {
    if ((*lamps[power ? 0 : 1][i])->activeSelf()) {
      // The count equals the index only while there is no gap before this lamp. With lamps 1 and 3
      // lit, on is 1 when i is 2, so the check fails although the total of 2 may look right.
      EXPECT_EQ(on, i) << "lamps light from the first";
      ++on;
    }
  }
  return on;
}

TEST_F(GarageWorld, EachLevelSetsItsRowOnTheCarAndTheScreenFromTheFirstFrame) {
  struct Row {
    int level;
    float power;
    int powerMoney, powerParts;
    float powerBar;
    float speed;
    int speedMoney, speedParts;
    float speedBar;
  };
  // The costs in a row are the price of the step to the next level: 600 and 1 part lead from level
  // 0 to level 1. Level 6 has nothing after it, so its costs are 0.
  const Row rows[] = {
      {0, 60, 600, 1, 1.5f, 100, 500, 1, 2.3f},   {1, 70, 1500, 2, 2.9f, 110, 1200, 2, 3.4f},
      {2, 82, 2500, 3, 4.3f, 120, 2000, 3, 4.7f}, {3, 97, 3800, 4, 5.7f, 130, 3300, 4, 6.1f},
      {4, 115, 5500, 6, 7.1f, 145, 4500, 5, 7.4f}, {5, 130, 8000, 10, 8.5f, 160, 6500, 7, 8.7f},
      {6, 150, 0, 0, 10, 180, 0, 0, 10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    Prefs::SetInt(keys::power_engine_lvl_save, r.level);
    Prefs::SetInt(keys::maxspeed_lvl_save, r.level);
    Load();
    EXPECT_EQ(Car(*gc).carPower, r.power);
    EXPECT_EQ(Car(*gc).LimitForwardSpeed, r.speed);
    EXPECT_EQ(gc->current_cost_money_upgrade_powerengine, r.powerMoney);
    EXPECT_EQ(gc->current_cost_goldparts_upgrade_powerengine, r.powerParts);
    EXPECT_EQ(gc->current_cost_money_upgrade_maxspeed, r.speedMoney);
    EXPECT_EQ(gc->current_cost_goldparts_upgrade_maxspeed, r.speedParts);
    EXPECT_EQ(TextOf(gc->text_button_upgrade_power_money_cost), std::to_string(r.powerMoney));
    EXPECT_EQ(TextOf(gc->text_button_upgrade_speed_goldpart_cost), std::to_string(r.speedParts));
    EXPECT_FLOAT_EQ(gc->feature_power_float, r.powerBar);
    EXPECT_FLOAT_EQ(gc->feature_speed_float, r.speedBar);
    // The bar runs from 0 to 10 and the line's scale from 0 to 1: 1.5 at level 0 gives 0.15, and
    // 10 at level 6 gives the full length.
    EXPECT_FLOAT_EQ(gc->feature_power_line->transform().localScale().x, r.powerBar / 10);
    EXPECT_EQ(LampsOn(*gc, true), r.level);
    EXPECT_EQ(LampsOn(*gc, false), r.level);
    const bool max = r.level == 6;
    EXPECT_EQ(gc->textobj_button_upgrade_power_maxlvl->activeSelf(), max);
    EXPECT_EQ(gc->buttonpanel_cost_speedupgrade->activeSelf(), !max);
    EXPECT_EQ(TextOf(gc->text_upgrade_maxspeed_name), "speed (" + std::to_string(r.level) + ")");
  }
}

TEST_F(GarageWorld, ALevelIsBoughtOnlyWithEnoughMoneyAndParts) {
  struct Case {
    int money, parts;
    bool bought;
  };
  // The world is loaded once for all the cases, so the level carries over. The purchase has to
  // come last: after it the next step costs 1500 and 2 parts, and these amounts would no longer
  // fit.
  Load();
  // The first case lacks only the part, the second only one unit of money, and the third has the
  // exact price, so both limits are tested at their edge.
  for (const Case& c : {Case{600, 0, false}, Case{599, 1, false}, Case{600, 1, true}}) {
    SCOPED_TRACE(c.money * 10 + c.parts);
    GC::moneys = c.money;
    GC::gold_parts = c.parts;
    gc->button_garage_enter();
    gc->button_upgrade_enter();
    Click("button_upgrade_power");
    EXPECT_EQ(gc->ui_shoppanel->activeSelf(), !c.bought);
    EXPECT_EQ(gc->power_engine_lvl, c.bought ? 1 : 0);
    EXPECT_EQ(GC::moneys, c.bought ? 0 : c.money);
    EXPECT_EQ(GC::gold_parts, c.bought ? 0 : c.parts);
  }
  // The purchase stores the new level and the remaining money at once, and the car has its level 1
  // power without another Load().
  EXPECT_EQ(Prefs::GetInt(keys::power_engine_lvl_save), 1);
  EXPECT_EQ(Prefs::GetInt(keys::moneys_save), 0);
  EXPECT_EQ(Car(*gc).carPower, 70);
  EXPECT_EQ(TextOf(gc->text_upgrade_powerengine_name), "power (1)");
}

TEST_F(GarageWorld, SevenPressesFromTheWholePriceReachTheTopLevelAndSpendItAll) {
  struct Case {
    void (GC::*press)();
    int money, parts;
    int GC::*level;
    keys::Key<int> key;
  };
  // Each sum is the whole column of the table above: 600 + 1500 + 2500 + 3800 + 5500 + 8000 =
  // 21900 money and 1 + 2 + 3 + 4 + 6 + 10 = 26 parts for power.
  for (const Case& c : {Case{&GC::button_upgrade_powerengine, 21900, 26, &GC::power_engine_lvl, keys::power_engine_lvl_save},
                        Case{&GC::button_upgrade_maxspeed, 18000, 22, &GC::maxspeed_lvl, keys::maxspeed_lvl_save}}) {
    SCOPED_TRACE(c.money);
    Prefs::DeleteAll();
    Load();
    GC::moneys = c.money;
    GC::gold_parts = c.parts;
    GC& controller = *gc;
    // Six presses buy levels 1 to 6 and use up everything. The seventh finds a price of 0, which
    // an empty purse can pay, and must not raise the level to 7.
    for (int i = 0; i < 7; ++i) (controller.*c.press)();
    EXPECT_EQ(gc->*c.level, 6);
    EXPECT_EQ(GC::moneys, 0);
    EXPECT_EQ(GC::gold_parts, 0);
    EXPECT_EQ(Prefs::GetInt(c.key), 6) << "the press at the top stores level 6 again";
    EXPECT_FALSE(gc->ui_shoppanel->activeSelf()) << "the top level costs nothing";
  }
}

TEST_F(GarageWorld, TheHandlingBarFollowsBothLevels) {
  Prefs::SetInt(keys::power_engine_lvl_save, 3);
  Prefs::SetInt(keys::maxspeed_lvl_save, 2);
  Load();
  EXPECT_EQ(TextOf(gc->text_feature_control_float), "6.3");
  EXPECT_EQ(TextOf(gc->text_feature_power_float), "5.7");
}

TEST_F(GarageWorld, AStoredLevelAboveSixMatchesNoRowUntilTheNextRefresh) {
  Prefs::SetInt(keys::power_engine_lvl_save, 9);
  Load();
  EXPECT_EQ(gc->power_engine_lvl, 6) << "clamped by the first refresh";
  EXPECT_EQ(Car(*gc).carPower, 60) << "the car keeps its own value";
  // The first refresh looked for a row with level 9, found none, and only then brought the level
  // down to 6. The second one starts from 6 and so applies the top row.
  gc->InsertAllText();
  EXPECT_EQ(Car(*gc).carPower, 150);
  EXPECT_TRUE(gc->textobj_button_upgrade_power_maxlvl->activeSelf());
}

}  // namespace
