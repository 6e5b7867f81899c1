#pragma once
// Lays a skid mark behind one wheel: every physics step while the wheel's
// sideways slip is above startSlipValue it adds a section to the scene's
// Skidmarks, chained to the one it added the step before.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class WheelCollider;
class Rigidbody;
}

namespace game {

class Skidmarks;

class WheelSkidmarks : public eng::Component {
 public:
  eng::Ref<eng::GameObject> skidCaller;  // the root of the wheel's car
  float startSlipValue = 0.4f;           // sideways slip above which a mark is laid
  eng::Ref<Skidmarks> skidmarks;
  int lastSkidmark = -1;                 // last section added, -1 when not marking
  eng::Ref<eng::WheelCollider> wheel_col;

  void Start() override;
  void FixedUpdate() override;

 private:
  eng::Ref<eng::Rigidbody> body_;  // the car's, looked up once
};

}  // namespace game
