// The test track's driving display: while the car is driven the dials turn
// and the speed text follows the car, as in the world.
#include <cmath>
#include <string>

#include "platform/ui/text.h"
#include "vehicle/GameUI.h"
#include "vehicle/vehicle_fixture.h"

namespace {

class TrackDisplayTest : public VehicleTest {};

TEST_F(TrackDisplayTest, TheDialsAndSpeedFollowTheDrivenCar) {
  LoadTrack();
  eng::GameObject* display = eng::GameObject::Find("GameUI");
  ASSERT_TRUE(display) << "the track has a driving display";
  auto* ui = display->GetComponent<game::GameUI>();
  Touch(1);
  Seconds(3);
  const float speed = driver->vehicleSpeed;
  ASSERT_GT(speed, 20) << "the car is moving";
  EXPECT_EQ(ui->vehicleUI.speedText->text(), std::to_string(long(std::trunc(speed))) + " km/h");
  EXPECT_NEAR(ui->speed_needle->transform().localEulerAngles().z, eng::Mathf::Repeat(speed * 1.2f - 130, 360), 0.05f);
  EXPECT_TRUE(ui->panels.vehicleControl->activeSelf()) << "the driving panel shows";
}

}  // namespace
