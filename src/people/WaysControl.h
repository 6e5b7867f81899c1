#pragma once
// A junction joining up to four path ends ("ways"). At creation it marks the
// road kind of each way's node; with lights on (TCActive) it cycles through
// its phases: TrafficTime seconds with the phase's ways at Go and the other
// listed ways at Stop, then 3 s with every listed way at Wait, then the next
// phase. The lights run only while the player is within 300 m.
#include <array>
#include <string>
#include <vector>

#include "people/JunctionCrossing.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace game {

class Node;

class WaysControl : public eng::Component {
 public:
  int ways = 1;  // number of connected ways, 1 to 4
  eng::Ref<eng::Transform> way1, way2, way3, way4;  // the path-end node of each way
  int way1Mode = 0, way2Mode = 0, way3Mode = 0, way4Mode = 1;  // 1: two-way road
  bool TCActive = false;
  int TrafficNumber = 1;                      // current phase, 1-based
  std::vector<int> trafficNumbers{0, 0, 0};   // per phase: bit j set = way j+1 belongs to it
  float TrafficTime = 0;                      // green time of a phase
  int TrafficWays = 2;                        // phases in the cycle
  std::array<std::string, 4> trafficMode{"Way1", "Way2", "Way3", "Way4"};
  float TrafficTimer = 0;                     // green time left
  float TrafficWaitTimer = 3;                 // amber time left; 3 outside the amber interval
  float stopDistance = 4;
  std::array<eng::Ref<Node>, 4> waysConnected;

  static constexpr float kAmberTime = 3;
  static constexpr float kLightsRange = 300;  // farther from the player the lights freeze
  static constexpr float kLaneLow = 3;        // a two-way road's lanes lie this far and more right of its line

  // Way k (1..4) and its mode value.
  eng::Transform* Way(int k) const;
  int WayMode(int k) const;
  // The way whose node is `node`, 0 when none is.
  int WayOf(const eng::Transform* node) const;
  // The way a car coming from `node` arrives by, for giving way: the way
  // whose node it is, or for the end of a one-way road leading in (no way:
  // nobody leaves by it) kOneWayIn plus the side of the junction it lies on.
  int ArrivalWay(const eng::Transform& node) const;
  static constexpr int kOneWayIn = 5;
  // The line a car takes from `in` (the node it arrives from) to way `exit`:
  // from the middle of the right-hand lane (or the road line of a one-way
  // road) at the one to that at the other.
  JunctionCrossing::Path PathAcross(const eng::Transform& in, int exit) const;

  JunctionCrossing crossing;  // who may cross now

  void Awake() override;
  void Start() override;
  void Update() override;
  // Writes the phase into the ways' nodes.
  void TrafficController();
};

}  // namespace game
