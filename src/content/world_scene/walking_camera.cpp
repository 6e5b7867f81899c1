#include "content/world_scene/walking_camera.h"

#include "content/layers.h"
#include "vehicle/PlayerCamera.h"

namespace content {

void SetUpWalkingCamera(game::PlayerCamera& camera) {
  camera.lineOfSightMask = ~(1 << layers::kPedestrians);  // passers-by do not pull the camera in
  camera.targetOffset = {0, 1.5f, 0};  // orbit the head, not the feet
  camera.cameraDistance = 3.4f;        // far enough back to show the feet
}

}  // namespace content
