#include "content/driving_controls/driving_rig.h"

#include "content/driving_controls/hub_wiring.h"
#include "content/driving_controls/nitro_rig.h"
#include "people/AIContoller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collision.h"
#include "vehicle/CarComponents.h"
#include "vehicle/GameControl.h"
#include "vehicle/VehicleCamera.h"

namespace content {

DrivingControls AddDrivingRig(game::GameControl& hub, eng::GameObject& playerCar, eng::GameObject& camera,
                              const DrivingControlsOptions& options) {
  auto* chase = camera.AddComponent<game::VehicleCamera>();
  chase->target = &playerCar.transform();
  // The same chase settings the car hands over when someone gets in.
  if (auto* own = playerCar.GetComponent<game::CarComponents>()) {
    chase->distance = own->cameraViewSetting.distance;
    chase->height = own->cameraViewSetting.height;
    chase->Angle = own->cameraViewSetting.Angle;
  }
  chase->lineOfSightMask = eng::LayerMask::All;
  WirePlayerCar(hub, *chase, playerCar);
  hub.main_game_camera = &camera;

  auto* population = eng::GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
  population->vehicleCamera = chase;
  population->maxVehicles = population->maxHumans = 0;  // no traffic of its own here
  population->showStatus = false;                        // a test overlay; the world turns it on with --status
  const DrivingControls controls = BuildDrivingControls(hub, options);
  AddNitro(playerCar, controls);
  return controls;
}

}  // namespace content
