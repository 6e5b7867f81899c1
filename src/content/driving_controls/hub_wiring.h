#pragma once
// Hands the command hub and the driving camera the player car's body
// elements, their triggers, door sounds, windscreen and fixed views.
namespace eng {
class GameObject;
}
namespace game {
class GameControl;
class VehicleCamera;
}  // namespace game

namespace content {

void WirePlayerCar(game::GameControl& hub, game::VehicleCamera& camera, eng::GameObject& car);

}  // namespace content
