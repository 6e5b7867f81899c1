#include "content/driving_controls/driving_rig.h"

#include "content/driving_controls/hub_wiring.h"
#include "people/AIContoller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collision.h"
#include "vehicle/GameControl.h"
#include "vehicle/VehicleCamera.h"

namespace content {

DrivingControls AddDrivingRig(game::GameControl& hub, eng::GameObject& playerCar, eng::GameObject& camera,
                              const DrivingControlsOptions& options) {
  auto* chase = camera.AddComponent<game::VehicleCamera>();
  chase->target = &playerCar.transform();
  // The look point sits above the roof, so the line of sight never starts
  // inside the car's own body.
  chase->distance = 6.5f;
  chase->height = 1.5f;
  chase->Angle = 12;
  chase->lineOfSightMask = eng::LayerMask::All;
  WirePlayerCar(hub, *chase, playerCar);
  hub.main_game_camera = &camera;

  auto* population = eng::GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
  population->vehicleCamera = chase;
  population->maxVehicles = population->maxHumans = 0;  // no traffic of its own here
  return BuildDrivingControls(hub, options);
}

}  // namespace content
