#pragma once
// Puts traffic cars on the road network for good (tests, the traffic soak
// and bench), the way the population spawner places a car at a node: on the
// ground below the node, facing along the road, with its route
// (currentNode, nextNode, wayMove, myStatue) set and a counted slot taken.
// These cars carry no despawn: they stay however far the player goes.
#include <vector>

#include "platform/core/math/math.h"
#include "platform/core/prefab.h"

namespace eng { class GameObject; }
namespace game { class Node; }

namespace content::traffic {

// Direction on a two-way road: 1 backward along the path, 2 forward, 0 drawn
// at random. One-way roads are always driven forward.
eng::GameObject* PlaceCarAtNode(const eng::Prefab& car, game::Node& node, int direction = 0);

// count cars of templates drawn in turn on middle nodes (neither end of a
// path) spread over the network, at least gap apart and that far from each
// point of keepClear. Fewer when the network has no more room.
std::vector<eng::GameObject*> PlaceTraffic(int count, const std::vector<eng::Prefab>& templates,
                                           const std::vector<eng::Vector3>& keepClear, float gap = 25);

}  // namespace content::traffic
