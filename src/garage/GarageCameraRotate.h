#pragma once
// Turns its object about the world's vertical axis by horizontal drags of
// the first finger (a left-mouse drag counts as that finger) and, on a
// desktop, by Q and E. Put on a pivot above the garage's display car with
// the garage camera under it, the view circles the car.
#include "platform/core/component.h"
#include "platform/core/input/input.h"
#include "platform/core/math/math.h"

namespace game {

class GarageCameraRotate : public eng::Component {
 public:
  eng::Touch touch;                // the last touch read
  eng::Quaternion rotationY{1, 0, 0, 0};  // the last turn step
  float speedModifier = 1;         // degrees per pixel of finger movement
  float keyTurnSpeed = 90;         // degrees per second while Q or E is held

  void Update() override;

 private:
  void Turn(float degrees);
  eng::Vector2 lastMouse_{0, 0};
};

}  // namespace game
