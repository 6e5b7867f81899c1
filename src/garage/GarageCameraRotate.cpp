/*
 * Turns its object about the vertical axis by finger, by mouse drag while no finger is down, and
 * by the E and Q keys, all through Turn.
 */
#include "garage/GarageCameraRotate.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {

using eng::Input;

void GarageCameraRotate::Turn(float degrees) {
  rotationY = eng::Quat::Euler(0, degrees, 0);
  transform().SetRotation(rotationY * transform().rotation());  // in world space
}

void GarageCameraRotate::Update() {
  if (Input::touchCount() > 0) {
    touch = Input::GetTouch(0);
    if (touch.phase == eng::TouchPhase::Moved) Turn(-touch.deltaPosition.x * speedModifier);
  } else if (Input::GetMouseButton(0)) {
    const eng::Vector2 mouse = Input::mousePosition();
    // The press itself is the touch's start; movement after it is the drag.
    if (!Input::GetMouseButtonDown(0) && mouse.x != lastMouse_.x) Turn(-(mouse.x - lastMouse_.x) * speedModifier);
    // Stored on the press frame as well, so a new drag does not jump from where the last one
    // ended.
    lastMouse_ = mouse;
  }
  const float keys = (Input::GetKey(eng::KeyCode::E) ? 1.0f : 0.0f) - (Input::GetKey(eng::KeyCode::Q) ? 1.0f : 0.0f);
  // Scaled by frame time, so keyTurnSpeed is in degrees per second.
  if (keys != 0) Turn(keys * keyTurnSpeed * eng::Time::deltaTime);
}

}  // namespace game
