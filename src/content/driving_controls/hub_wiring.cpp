/*
 * Finds the car's body parts once and hands them out: doors, lids and their triggers to the hub,
 * windscreen and fixed views to the camera.
 */
#include "content/driving_controls/hub_wiring.h"

#include "content/vehicles/car_body_elements.h"
#include "platform/core/game_object.h"
#include "vehicle/GameControl.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleControl.h"

namespace content {

void WirePlayerCar(game::GameControl& hub, game::VehicleCamera& camera, eng::GameObject& car) {
  const CarBodyParts parts = CarBodyParts::Of(car);
  hub.main_game_car = &car;
  hub.car_baggage = parts.baggage;
  hub.car_bonnet = parts.bonnet;
  hub.car_FR_door = parts.frDoor;
  hub.car_BR_door = parts.brDoor;
  hub.car_BL_door = parts.blDoor;
  hub.open_baggage_trigger = parts.baggageTrigger;
  hub.open_bonnet_trigger = parts.bonnetTrigger;
  hub.open_FR_door_trigger = parts.frDoorTrigger;
  hub.open_BR_door_trigger = parts.brDoorTrigger;
  hub.open_BL_door_trigger = parts.blDoorTrigger;
  // The door sounds are kept on the VehicleControl. A car without one still gets its parts wired,
  // and the hub's two sound fields stay as they were.
  if (const auto* control = car.GetComponent<game::VehicleControl>()) {
    hub.openDoor = control->carSounds.openDoor;
    hub.closeDoor = control->carSounds.closeDoor;
  }
  camera.car_front_glass = parts.frontGlass;
  camera.cameraSwitchView = parts.cameraViews;
}

}  // namespace content
