#pragma once
// A traffic light post on the kerb: a pole and a head with red, amber and
// green lenses facing the cars arriving at its node. The pole and head are
// appended to one shared mesh for all posts; each lamp is a small glowing
// object the post's TrafficLight switches on and off.
#include "content/city/city_data.h"
#include "platform/render/mesh.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content::roads {

// Head centre height above the post's foot, and the lamps' spacing in it.
inline constexpr float kLightHeadHeight = 3.6f;
inline constexpr float kLampSpacing = 0.32f;

// Makes the post's lamps and TrafficLight under parent and appends its
// pole and head to housing (world coordinates).
void BuildLightPost(eng::GameObject& parent, const city::Pose& pose, eng::Transform& node, eng::Mesh& housing);

}  // namespace content::roads
