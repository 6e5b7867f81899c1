#pragma once
// Places the world's traffic on its first frame, once the paths have taken
// their road kinds, then removes itself. Stands in until the population
// spawner places cars as the player moves.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/prefab.h"

namespace content::traffic {

class TrafficPlacer : public eng::Component {
 public:
  int count = 8;
  std::vector<eng::Prefab> templates;
  std::vector<eng::Vector3> keepClear;  // no car within gap of these points
  float gap = 25;

  void Start() override;
};

}  // namespace content::traffic
