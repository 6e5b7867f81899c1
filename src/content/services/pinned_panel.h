#pragma once
// A screen-space panel held over a point of the world: each frame it moves
// to where the main camera sees `target` (plus `offset`), and hides while the
// point is behind the camera, farther than `maxDistance` (when set) or its
// target is inactive. It goes when its target goes.
#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"

namespace eng {
class Canvas;
class Transform;
}  // namespace eng

namespace content {

class PinnedPanel : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;
  eng::Vector3 offset{0, 0, 0};
  eng::Ref<eng::Canvas> canvas;  // for its scale
  float maxDistance = 0;         // metres from the camera; 0 for any

  void LateUpdate() override;
};

}  // namespace content
