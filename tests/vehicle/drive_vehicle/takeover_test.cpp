// Taking over a traffic car held by the player standing at its door: the
// seated driver is thrown out, the car becomes the player's and its traffic
// logic idles; getting out leaves it parked with the engine on.
#include <gtest/gtest.h>

#include "drive_fixture.h"
#include "platform/render/renderers.h"

namespace {

using game::PlayerCarStatus;
using game::VehicleStatus;

class TakeoverTest : public DriveTest {
 protected:
  TakeoverTest() { trafficCar = true; }
};

TEST_F(TakeoverTest, TheDriverIsThrownOutAndTheCarBecomesThePlayers) {
  auto* driver = car->GetComponent<game::AIVehicle>();
  eng::Transform* figure = seat->driver.get();
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->parent(), seat->sitPoint.get());
  // Seated, the figure draws as its baked look alone.
  ASSERT_TRUE(seat->driverSeatedLook);
  for (const eng::Renderer* r : figure->gameObject().GetComponentsInChildren<eng::Renderer>())
    EXPECT_EQ(r->enabled(), r->transform().IsChildOf(seat->driverSeatedLook->transform())) << r->gameObject().name;
  EXPECT_EQ(driver->vehicleStatus, VehicleStatus::AI);
  EXPECT_TRUE(driver->AIBrake) << "held by the player at its door";
  const eng::Vector3 start = car->transform().position();

  hub->GetInVehicle();
  ASSERT_TRUE(RunUntilStep(PlayerCarStatus::Sit));
  Frames(2);
  EXPECT_FALSE(seat->driver) << "thrown out";
  EXPECT_EQ(figure->parent(), nullptr);
  EXPECT_FALSE(figure->GetComponentInChildren<eng::Rigidbody>()->isKinematic()) << "a ragdoll";
  EXPECT_FALSE(seat->driverSeatedLook) << "its own parts show again";
  EXPECT_EQ(driver->vehicleStatus, VehicleStatus::Player);
  EXPECT_FALSE(driver->AIActive);
  EXPECT_LT(eng::Vec3::Distance(car->transform().position(), start), 1) << "did not drive off";

  hub->GetOutVehicle();
  ASSERT_TRUE(RunUntilStep(PlayerCarStatus::Idle));
  Seconds(3);
  EXPECT_EQ(driver->vehicleStatus, VehicleStatus::EmptyOn);
  EXPECT_FALSE(driver->AIActive);
  EXPECT_LT(eng::Vec3::Magnitude(car->GetComponent<eng::Rigidbody>()->velocity()), 0.1f) << "parked";
}

}  // namespace
