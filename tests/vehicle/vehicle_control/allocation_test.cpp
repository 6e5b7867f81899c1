// The per-step driving model allocates nothing once every wheel's tyre
// effect exists, whatever the commands do.
#include "allocation_counter.h"
#include "vehicle/vehicle_fixture.h"

namespace {

TEST_F(VehicleTest, DrivingModelStepAllocatesNothingOnceTheTyreEffectsExist) {
  LoadTrack();
  Steps(10);
  for (int i = 0; i < 4; ++i) ASSERT_NE(Access::particle(*car, i), nullptr);
  // Launch, boost, hand-brake turn, reverse, coasting.
  const struct { float fwd, back, steer; bool handBrake, boost; } phases[] = {
      {1, 0, 0, false, false}, {1, 0, 0, false, true}, {1, 0, 1, true, false},
      {0, -1, -0.5f, false, false}, {0, 0, 0, false, false}};
  for (const auto& p : phases) {
    Touch(p.fwd, p.back, p.steer, p.handBrake, p.boost);
    Seconds(1);  // the engine and physics may allocate while they settle into the phase
    const long n = alloc_count::During([&] {
      for (int i = 0; i < 100; ++i) car->FixedUpdate();
    });
    EXPECT_EQ(n, 0) << "phase fwd " << p.fwd << " back " << p.back << " steer " << p.steer;
  }
}

}  // namespace
