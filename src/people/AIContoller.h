#pragma once
// The population manager: one per world scene, reachable through `manager`.
// Holds the caps and live counts of traffic cars and pedestrians, the two
// camera components other components use, and the player node.
#include "platform/core/class_values.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace game {

class VehicleCamera;
class PlayerCamera;

class AIContoller : public eng::Component {
 public:
  inline static eng::Ref<AIContoller> manager;

  int maxVehicles = 8;
  int maxHumans = 8;
  eng::Ref<VehicleCamera> vehicleCamera;  // enabled while the driving camera is in use
  eng::Ref<PlayerCamera> playerCamera;
  int currentVehicles = 0;
  int currentHumans = 0;
  eng::Ref<eng::Transform> player;  // the walking camera's node

  void Awake() override;

 private:
  inline static eng::ClassValues::Registrar reset_{[] { manager.Reset(); }};
};

}  // namespace game
