#pragma once
// A plain follow camera for the test track: stays behind and above its
// target, looking at it.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace content {

class FollowCamera : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;
  float distance = 8.0f;
  float height = 3.0f;

  void LateUpdate() override;
};

}  // namespace content
