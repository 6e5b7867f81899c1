#pragma once
// A road path: the parent of its nodes. On its first frame, when every
// junction has marked the ways joined to it, the whole path takes the road
// kind of its first node, so a road's kind is decided by the junction at
// its start.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/color.h"

namespace game {

class VehiclePath : public eng::Component {
 public:
  eng::Color pathColor{1, 0.5f, 0, 1};  // editing aid only
  eng::Ref<eng::Transform> firstNode;   // child "1", found on the first frame

  void Start() override;
};

}  // namespace game
