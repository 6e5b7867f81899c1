// What keeps the enter / leave sequence on its rails: the car's triggers are
// ignored while it runs, the walking root motion is off, "DriveCar" is
// cleared even when a long frame jumps the door-closing window, and the door
// moves only inside its window of each clip.
#include <map>

#include "drive_fixture.h"

namespace {

using game::PlayerCarStatus;

TEST_F(DriveTest, TheCarsTriggersAreIgnoredWhileTheSequenceRuns) {
  hub->controlMode = game::ControlMode::simple;
  Seconds(0.2);
  keys.Hold(eng::KeyCode::F);
  Frames(2);
  keys.Release(eng::KeyCode::F);
  ASSERT_TRUE(drive->isGettingOnCar());
  int shown = 0, numbered = 0;
  ASSERT_TRUE(RunUntil([&] {
    shown += hub->getInVehicle->activeSelf();
    numbered += hub->opencar_trigger_control != 0 && hub->opencar_trigger_control != 6;
    return drive->carStatus() == PlayerCarStatus::Sit;
  }));
  EXPECT_EQ(shown, 0) << "frames with the get-in button shown while getting in";
  EXPECT_EQ(numbered, 0) << "frames with a body-element trigger armed while getting in";
  EXPECT_FALSE(drive->isGettingOnBike());
  EXPECT_EQ(drive->bikeStatus(), game::PlayerBikeStatus::Idle);
}

// Asked to get in while running past the handle: the run's root motion (3.65
// m/s, faster than the 3 m/s walk to the handle) must not carry the character
// on, or it would never arrive and the sequence would hang.
TEST_F(DriveTest, GettingInOnTheRunStopsTheCharacterAtTheHandle) {
  hub->controlMode = game::ControlMode::simple;
  keys.Hold(eng::KeyCode::S);  // run off along the car's side, then back
  Seconds(1);
  keys.Release(eng::KeyCode::S);
  keys.Hold(eng::KeyCode::W);
  keys.Hold(eng::KeyCode::F);
  ASSERT_TRUE(RunUntil([&] { return drive->isGettingOnCar(); }, 5));
  EXPECT_GT(animator->GetFloat("Forward"), 0.9f) << "it was running";
  keys.Release(eng::KeyCode::W);
  keys.Release(eng::KeyCode::F);
  ASSERT_TRUE(RunUntilStep(PlayerCarStatus::OpenDoor, 3)) << "it reached the handle";
  EXPECT_LT(eng::Vec3::Distance(player->transform().position(), seat->handleTrigger->position()), 0.01f);
}

TEST_F(DriveTest, ALongFrameOverTheDoorClosingWindowStillEndsDriveCar) {
  hub->GetInVehicle();
  ASSERT_TRUE(RunUntilStep(PlayerCarStatus::Sit));
  Seconds(3);
  hub->GetOutVehicle();
  ASSERT_TRUE(RunUntilStep(PlayerCarStatus::CloseDoor));
  ASSERT_LE(StateTime(), 0.2f);
  animator->ForceStateNormalizedTime(0.6f);  // as a frame long enough to pass 0.2 … 0.5 would leave it
  Frames(2);
  EXPECT_FALSE(drive->isGettingOnCar());
  EXPECT_FALSE(animator->GetBool("DriveCar"));
}

// Per step, the clip times at which the door turned: between the time read
// before the frame and the one after it.
TEST_F(DriveTest, TheDoorTurnsOnlyInsideEachClipsWindow) {
  struct Window {
    float from, to;  // t in (from, to]
  };
  const std::map<PlayerCarStatus, Window> windows = {
      {PlayerCarStatus::OpenDoor, {0.6f, 1.0f}},
      {PlayerCarStatus::RollDoor, {0.5f, 1.0f}},
      {PlayerCarStatus::OutCar, {0.1f, 0.3f}},
      {PlayerCarStatus::CloseDoor, {0.2f, 0.5f}},
  };
  std::map<PlayerCarStatus, int> turned;
  hub->GetInVehicle();
  bool askedOut = false;
  for (int i = 0; i < 40 * 60 && !(askedOut && !drive->isGettingOnCar()); ++i) {
    const PlayerCarStatus step = drive->carStatus();
    const float before = StateTime(), yaw = DoorYaw();
    if (step == PlayerCarStatus::Sit && before >= 1 && !askedOut) {
      hub->GetOutVehicle();
      askedOut = true;
    }
    Frames(1);
    if (drive->carStatus() != step || std::abs(DoorYaw() - yaw) < 1e-4f) continue;
    ++turned[step];
    auto w = windows.find(step);
    ASSERT_NE(w, windows.end()) << "the door turned in step " << int(step);
    EXPECT_GT(StateTime(), w->second.from) << "step " << int(step) << " from t " << before;
    EXPECT_LE(before, w->second.to) << "step " << int(step) << " to t " << StateTime();
  }
  for (const auto& [step, window] : windows) EXPECT_GT(turned[step], 0) << "the door never turned in step " << int(step);
}

}  // namespace
