#pragma once
// A traffic car's driver: a person sitting in the driver's seat with hands
// on the wheel, posed once and parented to the seat, so it costs nothing per
// frame while the car drives. Its limb bodies wait disabled; when the player
// takes the car over, CarComponents throws the figure out as a ragdoll.
namespace eng {
class GameObject;
}

namespace content {

// Call after AddCarComponents on the same car.
void AddSeatedDriver(eng::GameObject& car, int look);

}  // namespace content
