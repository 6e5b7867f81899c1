// The driving display of the world: GameUI with the driving panel's dials
// and get-out button, the walking panel, the maps, the car's no-exit
// trigger and the garage controller for the language.
#include "content/vehicles/car_body_elements.h"
#include "content/world_scene/world_parts.h"
#include "platform/render/camera.h"
#include "vehicle/GameUI.h"

namespace content::world {

void BuildGameUi(const HudParts& parts) {
  auto* ui = eng::GameObject::Create("GameUI")->AddComponent<game::GameUI>();
  ui->panels = {parts.maps.miniMap, parts.maps.bigMap, parts.driving.vehicleControl, parts.walkingPanel};
  ui->mapUI = {parts.views.playerIcon, parts.views.miniMapView, parts.views.bigMapView, parts.mapPlane};
  ui->vehicleUI.speedText = parts.driving.dials.speedText;
  ui->door_no_ext_collision = CarBodyParts::Of(*parts.car).noExitTrigger;
  ui->garage_controller_obj = parts.garage;
  ui->speed_needle = parts.driving.dials.speedNeedle;
  ui->power_needle = parts.driving.dials.powerNeedle;
  ui->button_outcar = parts.driving.getOut;
}

}  // namespace content::world
