#pragma once
// Motion for the test scene: a slow camera orbit and spinning shapes.
#include "platform/core/component.h"
#include "platform/core/math/math.h"

namespace content {

// Circles `centre` at `radius` and `height`, looking at it.
class OrbitCamera : public eng::Component {
 public:
  eng::Vector3 centre{0, 1, 4};
  float radius = 16, height = 6;
  float degreesPerSecond = 6;
  float startDegrees = -20;

  void LateUpdate() override;
};

class Spinner : public eng::Component {
 public:
  eng::Vector3 degreesPerSecond{0, 45, 0};
  void Update() override;
};

}  // namespace content
