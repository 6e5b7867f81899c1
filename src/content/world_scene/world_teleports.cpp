/*
 * Gives each car-finder pose of the city a numbered scene object and hands its transform to the
 * controller, which draws among those near the camera when the player calls the car.
 */
#include "content/world_scene/world_parts.h"
#include "flow/Game_controller.h"

namespace content::world {

void BuildTeleportPoints(game::Game_controller& controller, const city::CityData& city) {
  // Stays unmoved, since the finder reads the points' local rotation.
  eng::GameObject* parent = eng::GameObject::Create("teleport_points");
  int n = 0;
  for (const city::Pose& p : city.placements.carFinderPoints) {
    eng::GameObject* go = eng::GameObject::Create("teleport_point_" + std::to_string(++n), &parent->transform());
    go->transform().SetPosition(p.pos);
    go->transform().SetEulerAngles({0, p.yaw, 0});
    controller.teleport_points.emplace_back(&go->transform());
  }
}

}  // namespace content::world
