// The gearbox: start states, shift delays, limits and the manual cycle.
#include <string>
#include <vector>

#include "vehicle/vehicle_fixture.h"

namespace {

// A case is a list of shift calls stamped with level times. The test loads the track, writes each
// stamp straight into the clock and calls the car directly, with no frame run between the calls,
// so the stamps alone set the time the shift delays see.
struct Shift {
  float at;  // level time of the call
  bool up;
};
struct GearCase {
  std::string name;
  bool automatic;
  std::vector<Shift> shifts;
  // In manual mode, gear 0 stands for both neutral and reverse, so the expected gear has to be
  // read together with the neutral flag: 0 with true is neutral, 0 with false is reverse.
  int gear;
  bool neutral;
};

class GearboxTest : public VehicleTest, public ::testing::WithParamInterface<GearCase> {};

TEST_P(GearboxTest, ShiftSequence) {
  const GearCase& c = GetParam();
  // The mode has to be set in the tweak, before the car's set-up, because the start state depends
  // on it: manual starts in neutral, automatic does not.
  LoadTrack([&](game::VehicleControl& v) { v.carSetting.automaticGear = c.automatic; });
  for (const Shift& s : c.shifts) {
    eng::Time::timeSinceLevelLoad = s.at;
    s.up ? car->ShiftUp() : car->ShiftDown();
  }
  EXPECT_EQ(car->currentGear, c.gear);
  EXPECT_EQ(car->NeutralGear, c.neutral);
}

constexpr bool U = true, D = false;
INSTANTIATE_TEST_SUITE_P(
    Cases, GearboxTest,
    ::testing::Values(
        GearCase{"AutomaticStartsInGearZeroOutOfNeutral", true, {}, 0, false},
        GearCase{"ManualStartsInNeutral", false, {}, 0, true},
        GearCase{"TwoUpsWithinOneSecondMoveOneGear", true, {{0, U}, {0.9f, U}}, 1, false},
        GearCase{"UpsOneSecondApartMoveTwoGears", true, {{0, U}, {1.0f, U}}, 2, false},
        GearCase{"TwoDownsPointTwoApartMoveTwoGears", true,
                 {{0, U}, {1, U}, {2, U}, {3.0f, D}, {3.2f, D}}, 1, false},
        GearCase{"DownsWithinPointOneMoveOneGear", true, {{0, U}, {1, U}, {2.0f, D}, {2.05f, D}}, 1, false},
        GearCase{"TopGearIsTheLast", true,
                 {{0, U}, {1, U}, {2, U}, {3, U}, {4, U}, {5, U}, {6, U}}, 5, false},
        // An up-shift refused in top gear does not restart the delay.
        GearCase{"RefusedTopShiftKeepsTheDelay", true,
                 {{0, U}, {1, U}, {2, U}, {3, U}, {4, U}, {5.5f, U}, {5.6f, D}}, 4, false},
        GearCase{"AutomaticNeverBelowReverse", true, {{0, D}}, 0, false},
        GearCase{"ManualNeutralToFirst", false, {{0, U}}, 1, false},
        GearCase{"ManualFirstToNeutral", false, {{0, U}, {1, D}}, 0, true},
        GearCase{"ManualNeutralToReverse", false, {{0, D}}, 0, false},
        GearCase{"ManualReverseIsTheBottom", false, {{0, D}, {1, D}}, 0, false},
        GearCase{"ManualReverseUpGoesToNeutral", false, {{0, D}, {1, U}}, 0, true},
        GearCase{"ManualCycleBackToFirst", false, {{0, D}, {1, U}, {2, U}}, 1, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
