#pragma once
// The services in the world scene: "reclam_controller" with both ad
// components, its label on the shop's watch slot, and the rating terminal's
// spawner with the city's three points.
namespace city {
struct CityData;
}
namespace eng {
class GameObject;
}
namespace game {
class Garage_controller;
}

namespace content {

void BuildWorldServices(game::Garage_controller& garage, eng::GameObject& garageUi, const city::CityData& city);

}  // namespace content
