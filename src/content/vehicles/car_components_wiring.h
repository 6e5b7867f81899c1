#pragma once
// Makes a car with body elements enterable: its CarComponents with the
// standing point at the driver's door handle, the driver's door leaf, the
// seat, and the driving camera's fixed views and chase distances for it.
namespace eng {
class GameObject;
}

namespace content {

namespace driver_side {
// Car-local height of the ground under a car resting on its wheels.
inline constexpr float kGroundY = -0.4f;
}  // namespace driver_side

// Call after AddCarBodyElements on the same car.
void AddCarComponents(eng::GameObject& car);

}  // namespace content
