/*
 * Checks how the player's input becomes a walking request, and what the character makes of it.
 * Keys are held through the fixture's key source, or the joystick axis and the jump flag are set
 * for touch mode; Frames then lets the component read them, and the tests look at move() and the
 * person. Where a camera or a control hub is wanted, it is created before the player.
 */
#include <gtest/gtest.h>

#include "people/ThirdPersonUserControl.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "walker_fixture.h"

using namespace eng;
using game::ControlMode;
using game::GameControl;
using game::ThirdPersonUserControl;

// The input component takes the place of MoveDriver here, so these tests step with Frames; Walk
// would find no driver.
class UserControlTest : public WalkerTest {
 protected:
  ThirdPersonUserControl* MakePlayer() {
    MakeWalker<ThirdPersonUserControl>();
    return person->GetComponent<ThirdPersonUserControl>();
  }
};

TEST_F(UserControlTest, WithoutACameraWarnsOnceAndUsesWorldAxes) {
  log::StartCapture();
  auto* control = MakePlayer();
  keys.Hold(KeyCode::D);
  Frames(60);
  // Sixty frames without a camera must leave a single warning; the match at position 0 asks for a
  // line that begins with it.
  EXPECT_EQ(std::count_if(log::Captured().begin(), log::Captured().end(),
                          [](const std::string& l) {
                            return l.find("Warning: no main camera found.") == 0;
                          }),
            1);
  log::StopCapture();
  EXPECT_GT(control->move().x, 0.9f);
  Frames(60);
  EXPECT_GT(person->transform().position().x, 1.0f);  // turned to and walked along +X
}

TEST_F(UserControlTest, MovesRelativeToTheMainCameraAndShiftHalves) {
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  // The pitch of 30 degrees must not leak into the request: it stays level, and its length is 1
  // and not cos 30 = 0.87.
  cam->transform().SetEulerAngles({30, -90, 0});  // looking down along -X
  auto* control = MakePlayer();
  keys.Hold(KeyCode::W);
  Frames(90);
  EXPECT_NEAR(control->move().x, -1, 0.02f);
  EXPECT_NEAR(control->move().y, 0, 1e-4f);
  EXPECT_NEAR(animator->GetFloat("Forward"), 1, 0.05f);
  // W is still held, so only the shift changes the request, from 1 to 0.5.
  keys.Hold(KeyCode::LeftShift);
  Frames(60);
  EXPECT_NEAR(control->move().x, -0.5f, 0.02f);
  EXPECT_NEAR(animator->GetFloat("Forward"), 0.5f, 0.05f);
  EXPECT_LT(person->transform().position().x, -1.0f);
}

TEST_F(UserControlTest, AJumpWhileCrouchingIsConsumed) {
  MakePlayer();
  Frames(30);
  keys.Hold(KeyCode::C);
  Frames(30);
  EXPECT_TRUE(character->isCrouching());
  keys.Hold(KeyCode::Space);
  Frames(2);
  // Both keys are let go after the refused press. If the jump were kept for later, it would fire
  // on standing up within the next 60 frames.
  keys.Release(KeyCode::Space);
  keys.Release(KeyCode::C);
  Frames(60);
  EXPECT_TRUE(character->isGrounded());
  EXPECT_LT(person->transform().position().y, 0.1f);
  keys.Hold(KeyCode::Space);  // standing, the same press jumps
  Frames(10);
  EXPECT_GT(person->transform().position().y, 0.5f);
}

TEST_F(UserControlTest, TouchModeReadsTheJoystickAndTheHubsJump) {
  auto* hub = GameObject::Create("GameControl")->AddComponent<GameControl>();
  hub->controlMode = ControlMode::touch;
  auto* control = MakePlayer();
  Input::SetVirtualAxis("VerticalJoystick", 1);
  keys.Hold(KeyCode::D);  // keyboard axes are not read in touch mode
  Frames(60);
  EXPECT_NEAR(control->move().x, 0, 1e-4f);
  EXPECT_NEAR(control->move().z, 1, 1e-4f);
  // The stick is centred so that the jump starts from a stand.
  Input::SetVirtualAxis("VerticalJoystick", 0);
  Frames(60);
  GameControl::jump = true;  // the on-screen jump button
  Frames(1);
  // The flag is static and is cleared by the component that reads it; left set, it would ask for a
  // jump again.
  EXPECT_FALSE(GameControl::jump);  // taken
  Frames(10);
  EXPECT_GT(person->transform().position().y, 0.5f);
}
