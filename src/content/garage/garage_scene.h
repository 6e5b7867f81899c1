#pragma once
// The garage of the world scene: the room's furniture and lights, the
// display car, the garage camera under its turning pivot, the garage
// controller's object with the tuning, and the two interface roots.
#include "content/city/city_data.h"
#include "content/vehicles/car_tuning_parts.h"
#include "platform/core/game_object.h"

namespace game {
class Garage_controller;
class Upgrade_tuning;
}  // namespace game

namespace content::garage {

// The object named "Garage_controller" with the controller, then the
// tuning (created after it, so it reads the language), and their audio source.
struct GarageObject {
  game::Garage_controller& controller;
  game::Upgrade_tuning& tuning;
};
GarageObject BuildGarageObject();

// The tuning's scene values: prices, the four paints, the select words.
void SetTuningValues(game::Upgrade_tuning& tuning);

// The room (ceiling, shelves, workbench, roller door and three lights), the
// display car in the shared materials and the garage camera with its own
// listener, wired into the controller and the tuning.
void BuildGarageRoom(const city::GarageRoom& room, const CarMaterials& materials, GarageObject garage);

// The display car under `parent`: its body (garage_car_body), six wheel
// groups and three spoilers, a box collider and a body whose rotation is
// frozen, so a lift drops back. No driving parts, no "Vehicle" tag.
eng::GameObject& BuildDisplayCar(eng::GameObject& parent, const CarMaterials& materials,
                                 game::Upgrade_tuning& tuning);

}  // namespace content::garage

namespace content::garage {

// The tuning's references to the driving car: the car itself, its 24 wheel
// models and its three spoilers, found by their names under the car.
void WireDrivingCar(game::Upgrade_tuning& tuning, eng::GameObject& car);

}  // namespace content::garage
