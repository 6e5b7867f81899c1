#pragma once
// While the character gets into or out of the car, the walking camera frames
// the driver's door: it swings round to the door's side, looks a little
// down, and aims at the character's head where it is rather than at a fixed
// height above its feet (in the seat the feet stand on the car's floor and
// the head is under the roof), so the character stays in view through the
// open door and the glass instead of behind the roof. On foot the usual
// height holds and the player turns the camera.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/sibling.h"

namespace eng {
class Transform;
}
namespace game {
class DriveVehicle;
class PlayerCamera;
}  // namespace game

namespace content {

class CameraOnHead : public eng::Component {
 public:
  eng::Ref<game::DriveVehicle> driver;  // on the character
  eng::Ref<eng::Transform> head;        // the character's head bone
  float standingHeight = 1.5f;          // the walking camera's look height on foot
  float aboveHead = 0.1f;
  // The yaw from the seat's forward to the way a character at the driver's
  // door faces, the pitch to look down at, and how fast the camera turns.
  float doorSideYaw = 90;
  float boardingPitch = 14;
  float swingSpeed = 150;  // degrees per second

  void Update() override;

 private:
  eng::Sibling<game::PlayerCamera> camera_;
};

}  // namespace content
