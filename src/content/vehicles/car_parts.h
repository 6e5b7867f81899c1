#pragma once
// What every car template shares: the saloon's driving settings (ground
// kinds, engine level 0 power and top speed, tyre dust) and the car's
// sounds on its root.
namespace eng {
class GameObject;
}
namespace game {
class VehicleControl;
struct CarSounds;
}  // namespace game

namespace content {

void SaloonDriving(game::VehicleControl& car);
// Engine loop, crash, horn (at hornPitch), nitro and doors.
void AddCarSounds(eng::GameObject& root, game::CarSounds& sounds, float hornPitch = 1);

}  // namespace content
