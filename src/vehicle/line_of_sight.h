#pragma once
// How far a camera may stand from its look point along a direction before
// something solid on the mask is in the way. Trigger volumes are invisible,
// so they never block the view.
#include "platform/core/math/math.h"
#include "platform/physics/physics.h"

namespace game {

struct LineOfSight {
  float free = 0;                   // the free distance
  eng::Vector3 normal{0, 0, 0};     // the surface met at its end, zero when nothing was met
};

inline LineOfSight SightAlong(const eng::Vector3& from, const eng::Vector3& direction, float distance, int mask) {
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(from, direction, hit, distance, mask, eng::QueryTriggerInteraction::Ignore))
    return {hit.distance, hit.normal};
  return {distance, {0, 0, 0}};
}

inline float FreeDistance(const eng::Vector3& from, const eng::Vector3& direction, float distance, int mask) {
  return SightAlong(from, direction, distance, mask).free;
}

}  // namespace game
