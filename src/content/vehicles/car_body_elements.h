#pragma once
// The player car's body elements: the hinges of the boot lid, the bonnet and
// the four doors (the car's model hangs its panels on them); the trigger
// volumes where the player stands to work them; the driver's door handle
// trigger; the no-exit trigger beside the driver's door; and the fixed
// camera views (driver's seat, bonnet, rear).
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace content {

// Adds the hinges, triggers and views under the car's root.
void AddCarBodyElements(eng::GameObject& car);
// Only what entering needs: the driver's door hinge (returned, without a
// panel: the caller hangs its own), the handle and no-exit triggers and the
// camera views.
eng::GameObject& AddDriverSide(eng::GameObject& car);

// The pieces AddCarBodyElements made, found by name under a car.
struct CarBodyParts {
  eng::Ref<eng::GameObject> baggage, bonnet, frDoor, brDoor, blDoor, driverDoor;
  eng::Ref<eng::GameObject> baggageTrigger, bonnetTrigger, frDoorTrigger, brDoorTrigger,
      blDoorTrigger, handleTrigger, noExitTrigger;
  eng::Ref<eng::GameObject> frontGlass;
  std::vector<eng::Ref<eng::Transform>> cameraViews;  // driver's seat, bonnet, rear

  static CarBodyParts Of(eng::GameObject& car);
};

}  // namespace content
