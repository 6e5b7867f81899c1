// The whole enter / leave sequence, step by step, in touch mode; the same
// round trip with the F key in simple mode.
#include "drive_fixture.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/colliders.h"

namespace {

using game::PlayerCarStatus;
using game::VehicleStatus;

TEST_F(DriveTest, HandleTriggerOffersTheGetInButtonUntilTheCharacterWalksAway) {
  Seconds(0.2);
  EXPECT_TRUE(hub->getInVehicle->activeSelf());
  EXPECT_EQ(hub->opencar_trigger_control, 6);
  EXPECT_FALSE(drive->isGettingOnCar());  // no request yet

  player->transform().SetPosition(car->transform().TransformPoint({-6, 0, 0}));
  Seconds(0.2);
  EXPECT_FALSE(hub->getInVehicle->activeSelf());
  EXPECT_EQ(hub->opencar_trigger_control, 0);
}

TEST_F(DriveTest, TouchModeGetsInSitsDrivesAndGetsOut) {
  // A wall between the character and the handle: with its physics off the
  // character walks straight through it.
  auto* wall = eng::GameObject::Create("wall");
  wall->AddComponent<eng::BoxCollider>()->SetSize({0.05f, 2, 2});
  wall->transform().SetPosition(car->transform().TransformPoint({-1.55f, 0.6f, 0.1f}));
  Seconds(0.2);
  hub->GetInVehicle();
  Frames(2);
  ASSERT_TRUE(drive->isGettingOnCar());
  EXPECT_FALSE(hub->getInVehicle->activeSelf());
  EXPECT_TRUE(player->GetComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_FALSE(player->GetComponent<eng::CapsuleCollider>()->enabled());
  EXPECT_FALSE(player->GetComponent<game::ThirdPersonCharacter>()->enabled());
  EXPECT_EQ(player->transform().parent(), seat->sitPoint.get());

  // Walks and turns to the handle, then opens the door only after 60 % of its clip.
  ASSERT_TRUE(RunUntilStep(PlayerCarStatus::OpenDoor));
  EXPECT_LT(eng::Vec3::Distance(player->transform().position(), seat->handleTrigger->position()), 1e-3f);
  float latestClosedAt = 0, widest = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (std::abs(DoorYaw()) < 0.01f) latestClosedAt = StateTime();
    widest = std::max(widest, DoorYaw());
    EXPECT_NE(CarStatus(), VehicleStatus::Player);
    return drive->carStatus() == PlayerCarStatus::inCar;
  }));
  EXPECT_GE(latestClosedAt, 0.6f);
  EXPECT_NEAR(widest, 60, 0.01f);

  // Climbs in and pulls the door shut; still no control over the car.
  ASSERT_TRUE(RunUntil([&] {
    EXPECT_NE(CarStatus(), VehicleStatus::Player);
    return drive->carStatus() == PlayerCarStatus::Sit;
  }));
  EXPECT_NEAR(DoorYaw(), 0, 0.01f);
  EXPECT_LT(eng::Vec3::Distance(player->transform().position(), seat->sitPoint->position()), 1e-3f);

  // Seated: the car and the driving camera with this car's settings.
  Frames(1);
  EXPECT_EQ(CarStatus(), VehicleStatus::Player);
  EXPECT_TRUE(drivingCamera->enabled());
  EXPECT_FALSE(walkingCamera->enabled());
  EXPECT_EQ(drivingCamera->target.get(), &car->transform());
  EXPECT_EQ(drivingCamera->distance, seat->cameraViewSetting.distance);
  EXPECT_EQ(drivingCamera->cameraSwitchView.size(), seat->cameraViewSetting.cameraViews.size());

  // A get-out before the sit-down clip ends is kept and acted on when it ends.
  ASSERT_LT(StateTime(), 1);
  hub->GetOutVehicle();
  ASSERT_FALSE(game::GameControl::driving);
  Frames(1);
  EXPECT_EQ(drive->carStatus(), PlayerCarStatus::Sit);
  ASSERT_TRUE(RunUntilStep(PlayerCarStatus::OutCar, 2));
  EXPECT_EQ(CarStatus(), VehicleStatus::EmptyOn);

  // Climbs out and closes the door; the car idles on.
  ASSERT_TRUE(RunUntil([&] { return !drive->isGettingOnCar(); }));
  Frames(5);
  EXPECT_EQ(drive->carStatus(), PlayerCarStatus::Idle);
  EXPECT_EQ(CarStatus(), VehicleStatus::EmptyOn);
  EXPECT_TRUE(car->GetComponent<game::VehicleControl>()->carSounds.IdleEngine->isPlaying());
  EXPECT_EQ(player->transform().parent(), nullptr);
  EXPECT_NEAR(eng::Vec3::Angle(player->transform().up(), eng::Vec3::up), 0, 0.01f);
  EXPECT_FALSE(player->GetComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_TRUE(player->GetComponent<eng::CapsuleCollider>()->enabled());
  EXPECT_TRUE(player->GetComponent<game::ThirdPersonCharacter>()->enabled());
  EXPECT_TRUE(player->GetComponent<game::ThirdPersonUserControl>()->enabled());
  EXPECT_TRUE(walkingCamera->enabled());
  EXPECT_FALSE(drivingCamera->enabled());
  EXPECT_FALSE(animator->GetBool("DriveCar"));
  EXPECT_NEAR(DoorYaw(), 0, 0.01f);

  // Back on foot, standing in the handle trigger again.
  EXPECT_TRUE(hub->getInVehicle->activeSelf());
}

TEST_F(DriveTest, SimpleModeGetsInAndOutWhileFIsHeld) {
  hub->controlMode = game::ControlMode::simple;
  Seconds(0.2);
  keys.Hold(eng::KeyCode::F);
  Frames(2);
  keys.Release(eng::KeyCode::F);
  ASSERT_TRUE(drive->isGettingOnCar());
  ASSERT_TRUE(RunUntilStep(PlayerCarStatus::Sit));
  Seconds(3);  // the clip has long ended: without F the character stays
  EXPECT_EQ(drive->carStatus(), PlayerCarStatus::Sit);
  keys.Hold(eng::KeyCode::F);
  Frames(2);
  keys.Release(eng::KeyCode::F);
  EXPECT_EQ(drive->carStatus(), PlayerCarStatus::OutCar);
  ASSERT_TRUE(RunUntil([&] { return !drive->isGettingOnCar(); }));
  EXPECT_EQ(player->transform().parent(), nullptr);
}

TEST_F(DriveTest, TheSeatedCharacterRidesWithTheCar) {
  hub->GetInVehicle();
  ASSERT_TRUE(RunUntilStep(PlayerCarStatus::Sit));
  hub->VehicleAccelForward(1);
  Seconds(3);
  hub->VehicleAccelForward(0);
  EXPECT_GT(car->transform().position().z, 3);
  EXPECT_LT(eng::Vec3::Distance(player->transform().position(), seat->sitPoint->position()), 1e-3f);
}

}  // namespace
