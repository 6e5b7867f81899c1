#pragma once
// Keeps a node (such as a mirror camera) turned along the line from a target
// to itself, shifted by an offset.
#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"

namespace game {

class RearLookAt : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;
  eng::Vector3 position{0, 0, 0};

  void Update() override;
};

}  // namespace game
