/*
 * Picks the driving direction from the road's kind and the way number, writes the route into the
 * driver, then turns the car and shifts it sideways.
 */
#include "people/road_start.h"

#include "people/Node.h"
#include "platform/core/random.h"
#include "vehicle/AIVehicle.h"

namespace game {

void StartOnRoad(eng::Transform& car, AIVehicle& driver, Node& node, int way) {
  const float w = node.widthDistance;
  const bool twoWay = node.mode == "TwoWay";
  const bool backward = twoWay && way == 1;
  driver.wayMove = backward ? WayMove::Left : WayMove::Right;
  driver.myStatue = backward ? "NextPoint" : "PreviousPoint";
  driver.currentNode = &node.transform();
  driver.nextNode = backward ? node.previousNode : node.nextNode;
  if (driver.nextNode) car.LookAt(*driver.nextNode);
  // Level: the node and the car stand at different heights.
  car.SetEulerAngles({0, car.eulerAngles().y, 0});
  const float across = twoWay ? w : eng::Random::Range(-w, w) * 0.5f;
  // The shift comes after the turn because right() follows the heading; opposite directions
  // therefore end up on opposite sides of a two-way road.
  car.SetPosition(car.position() + car.right() * across);
}

}  // namespace game
