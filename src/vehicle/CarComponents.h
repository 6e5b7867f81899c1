#pragma once
// Carried by every enterable car: the anchor points of the driver's side
// (door handle, door leaf, seat), the driving camera's settings for this car
// and an optional seated driver figure, thrown out as a ragdoll when the
// player takes the car over.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace eng {
class AudioClip;
}

namespace game {

struct CameraViewSetting {
  std::vector<eng::Ref<eng::Transform>> cameraViews;  // fixed views of this car
  float distance = 5;
  float height = 1;
  float Angle = 20;
};

class CarComponents : public eng::Component {
 public:
  eng::Ref<eng::Transform> handleTrigger;  // where the character stands to open the door
  eng::Ref<eng::Transform> door;           // the driver's door leaf, turns about local y
  eng::Ref<eng::Transform> sitPoint;       // the driver's seat
  eng::Ref<eng::Transform> driver;         // a seated driver figure, or none
  // A merged mesh under the figure shown while it sits, its limbs' own
  // renderers off; thrown out, the look goes and the limbs show.
  eng::Ref<eng::GameObject> driverSeatedLook;
  std::vector<std::shared_ptr<eng::AudioClip>> deathSoundClips;
  CameraViewSetting cameraViewSetting;
  bool driving = true;  // the seated driver is in the car

  static constexpr float kDriverRemoveDelay = 10.0f;

  void Update() override;

 private:
  void ThrowOutDriver(eng::Transform& figure);
};

}  // namespace game
