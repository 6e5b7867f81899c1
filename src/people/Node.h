#pragma once
// One waypoint of a road path. The nodes of a path are the path object's
// children named "1", "2", ... in order; each links to its neighbours, and a
// path's first and last nodes link to the junctions at its ends. Traffic
// cars steer from node to node (AIVehicle); the population spawner finds
// nodes by a sphere search on the road-node layer.
#include <string>

#include "people/TrafficMode.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/color.h"

namespace game {

class Node : public eng::Component {
 public:
  eng::Ref<eng::Transform> previousNode;  // towards the path start; at node 1 the junction before it
  eng::Ref<eng::Transform> nextNode;      // towards the path end; at the last node the junction after it
  float widthDistance = 5;                // room for a car's centre either side of the road line
  eng::Color nodeColor{0, 1, 0, 1};       // editing aid only
  TrafficMode trafficMode = TrafficMode::Go;
  std::string nodeState;                  // "NextPoint" when nextNode is a junction, else "PreviousPoint"
  std::string mode = "OneWay";            // "TwoWay", "OnWay" (set by a junction) or "OneWay"
  std::string parentPath;
  bool firistNode = false, lastNode = false;
  bool trafficNode = false;               // a junction runs this node's lights

  // Checks the links and sets nodeState; a missing link is logged.
  void Awake() override;
};

}  // namespace game
