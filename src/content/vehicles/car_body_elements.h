#pragma once
#include <memory>
// The player car's body elements: boot lid, bonnet and three doors, each
// hinged about its own origin; the trigger volumes where the player stands to
// work them; the driver's door handle trigger; the no-exit trigger beside the
// driver's door; and the fixed camera views (driver's seat, bonnet, rear).
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/render/material.h"

namespace content {

// Adds the elements, triggers and views under the car's root.
void AddCarBodyElements(eng::GameObject& car, const std::shared_ptr<eng::Material>& paint);
// The lid and door panels alone, hinged as above (the display car's look).
void AddBodyPanels(eng::GameObject& car, const std::shared_ptr<eng::Material>& paint);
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
