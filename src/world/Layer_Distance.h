#pragma once
// Per-layer view distances for the camera on this object, so small things
// vanish sooner than buildings. 0 keeps the camera's far plane.
#include <array>

#include "platform/core/component.h"

namespace game {

class Layer_Distance : public eng::Component {
 public:
  std::array<float, 32> distances{};  // metres, indexed by layer

  void Start() override;
  void Update() override;

 private:
  void Apply();
};

}  // namespace game
