#pragma once
// The driving camera: a chase view that trails the car, or one of the fixed
// views carried by the car, cycled by the view button or the C key.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"

namespace game {

class VehicleCamera : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;            // the car root followed
  eng::Ref<eng::GameObject> car_front_glass;  // hidden in view 1 (driver's seat)
  float smooth = 0.3f;                        // smoothing time of the chase angles
  float distance = 5;
  float height = 1;
  float Angle = 20;
  int lineOfSightMask = 0;
  std::vector<eng::Ref<eng::Transform>> cameraSwitchView;
  int Switch = 0;  // 0 chase view, k = fixed view k
  float yVelocity = 0, xVelocity = 0;

  void LateUpdate() override;

  // Free distance along direction from target, up to `distance`.
  float AdjustLineOfSight(const eng::Vector3& target, const eng::Vector3& direction) const;
  // Next view: 1 past the last fixed view wraps back to the chase view.
  void NextView();

 private:
  void FollowChase();
  void FollowFixedView(const eng::Transform& view);
};

}  // namespace game
