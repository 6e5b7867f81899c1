/*
 * Samples input at two rates and joins it in one call: Update catches the jump press, while
 * FixedUpdate reads the axes and the crouch key and passes everything to the character's Move.
 * m_Jump is the only state carried from a frame to the next physics step.
 */
#include "people/ThirdPersonUserControl.h"

#include "people/ThirdPersonCharacter.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "vehicle/GameControl.h"

namespace game {
using namespace eng;

namespace {
// The hub's mode; without a hub the keyboard drives.
ControlMode Mode() {
  return GameControl::manager ? GameControl::manager->controlMode : ControlMode::simple;
}
}  // namespace

void ThirdPersonUserControl::Start() {
  if (Camera* cam = Camera::main())
    m_Cam = &cam->transform();
  else
    Log("Warning: no main camera found. Third person character needs a Camera tagged "
        "\"MainCamera\", for camera-relative controls.");
  m_Character = GetComponent<ThirdPersonCharacter>();
}

void ThirdPersonUserControl::Update() {
  // A press still waiting is kept; polling again in a later frame before the physics step would
  // overwrite it with false.
  if (m_Jump) return;
  switch (Mode()) {
    case ControlMode::touch:
      if (GameControl::jump) {
        m_Jump = true;
        // Taking the touch flag clears it, so one tap gives one jump.
        GameControl::jump = false;
      }
      break;
    case ControlMode::simple:
      m_Jump = Input::GetButtonDown("Jump");
      break;
  }
}

void ThirdPersonUserControl::FixedUpdate() {
  switch (Mode()) {
    case ControlMode::simple:
      h = Input::GetAxis("Horizontal");
      v = Input::GetAxis("Vertical");
      break;
    case ControlMode::touch:
      h = Input::GetAxis("HorizontalJoystick");
      v = Input::GetAxis("VerticalJoystick");
      break;
  }
  const bool crouch = Input::GetKey(KeyCode::C);
  if (Transform* cam = m_Cam.get()) {
    const Vector3 f = cam->forward();
    // Height is dropped before normalizing, so a pitched camera does not shorten the move: forward
    // (0, -0.6, 0.8) becomes (0, 0, 1).
    m_CamForward = Vec3::Normalized({f.x, 0, f.z});
    m_Move = v * m_CamForward + h * cam->right();
  } else {
    m_Move = v * Vec3::forward + h * Vec3::right;
  }
  if (Input::GetKey(KeyCode::LeftShift)) m_Move *= 0.5f;
  if (m_Character) m_Character->Move(m_Move, crouch, m_Jump);
  m_Jump = false;
}

}  // namespace game
