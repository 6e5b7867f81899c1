#include "content/world_scene/camera_on_head.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "vehicle/DriveVehicle.h"
#include "vehicle/PlayerCamera.h"

namespace content {

void CameraOnHead::Update() {
  auto* camera = GetComponent<game::PlayerCamera>();
  if (!camera || !driver || !head) return;
  float height = standingHeight;
  if (driver->isGettingOnCar())
    height = head->position().y - driver->transform().position().y + aboveHead;
  camera->targetOffset.y = height;
}

}  // namespace content
