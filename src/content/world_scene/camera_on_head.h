#pragma once
// While the character gets into or out of the car, the walking camera looks
// at the character's head where it is, not at a fixed height above its feet:
// in the seat the feet stand on the car's floor and the head is under the
// roof, so the camera keeps seeing it through the door and the glass
// instead of looking down on the roof. On foot the usual height holds.
#include "platform/core/component.h"
#include "platform/core/object.h"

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

  void Update() override;
};

}  // namespace content
