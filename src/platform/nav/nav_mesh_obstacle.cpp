/*
 * Keeps the shared list of raw obstacle pointers in step with enabling: enabling appends this one,
 * disabling erases it while the others keep their order.
 */
#include "platform/nav/nav_mesh_obstacle.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/nav/nav_world.h"

namespace eng {

Vector3 NavMeshObstacle::worldCenter() const { return transform().TransformPoint(center); }

void NavMeshObstacle::OnEnable() { NavWorld::Get().obstacles.push_back(this); }

void NavMeshObstacle::OnDisable() {
  auto& list = NavWorld::Get().obstacles;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace eng
