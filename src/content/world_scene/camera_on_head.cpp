/*
 * Sets the look height of the PlayerCamera beside it every frame and, during boarding, turns its
 * angles towards the door view.
 */
#include "content/world_scene/camera_on_head.h"

#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "vehicle/DriveVehicle.h"
#include "vehicle/PlayerCamera.h"

namespace content {

void CameraOnHead::Update() {
  game::PlayerCamera* camera = camera_.Of(*this);
  if (!camera || !driver || !head) return;
  if (!driver->isGettingOnCar()) {
    camera->targetOffset.y = standingHeight;
    return;
  }
  // The offset counts from the character's origin: head at 1.2, origin at 0.3 gives 1.2 - 0.3 +
  // 0.1 = 1.0.
  camera->targetOffset.y = head->position().y - driver->transform().position().y + aboveHead;
  // The character rides on the seat from the moment it heads for the door.
  if (eng::Transform* seat = driver->transform().parent()) {
    const float step = swingSpeed * eng::Time::deltaTime;
    // Turns the short way round across 360 degrees.
    camera->x = eng::Mathf::MoveTowardsAngle(camera->x, seat->eulerAngles().y + doorSideYaw, step);
    camera->y = eng::Mathf::MoveTowards(camera->y, boardingPitch, step);
  }
}

}  // namespace content
