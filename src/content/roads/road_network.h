#pragma once
// Builds the traffic network from the city data: an object per path (a
// VehiclePath) with child nodes "1" ... "N" (Node), an object per junction
// (WaysControl with its ways, modes and lights) and a light post at each
// of a junction's light positions (TrafficLight). Each node carries a small
// trigger on the road-node layer, which collides with nothing, so the
// population spawner can find nodes by a sphere search.
#include "content/city/city_data.h"
#include "content/layers.h"

namespace eng { class GameObject; }

namespace content::roads {

// Layer of the node triggers; no other layer collides with it.
inline constexpr int kRoadNodeLayer = layers::kRoadNodes;
inline constexpr float kNodeTriggerRadius = 0.3f;
// The trigger floats this far above its node, over the traffic, so the rays
// of wheels, probes and cameras never have to test it.
inline constexpr float kNodeTriggerHeight = 4.0f;

struct RoadNetworkStats {
  int paths = 0, nodes = 0, junctions = 0, lightPosts = 0;
};

// Builds under a new root object named "RoadNetwork". Call inside a scene build.
RoadNetworkStats BuildRoadNetwork(const city::CityData& city, eng::GameObject** root = nullptr);

}  // namespace content::roads
