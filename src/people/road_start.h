#pragma once
// Sets a traffic car just created at a road node on its way, as the
// population spawner places it: its route (currentNode, nextNode, wayMove,
// myStatue) and its heading along the road, then its place across it.
// On a two-way road way 1 drives backward along the path (towards the
// node's previousNode) and way 2 forward, each w to its own right; a
// one-way road is driven forward with a random offset within ±w/2.
namespace eng { class Transform; }

namespace game {

class AIVehicle;
class Node;

void StartOnRoad(eng::Transform& car, AIVehicle& driver, Node& node, int way);

}  // namespace game
