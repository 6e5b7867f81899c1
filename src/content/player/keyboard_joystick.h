#pragma once
// Desktop keys on the walking joystick: WASD or the arrows set its two axes
// (and move its knob) while the joystick is shown, as a thumb would. A finger
// on the joystick wins while no key is held.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/sibling.h"

namespace eng {
class Joystick;
}

namespace content {

class KeyboardJoystick : public eng::Component {
 public:
  void Update() override;
  void OnDisable() override;

 private:
  void Apply(eng::Joystick& stick, float x, float y);
  bool keysHeld_ = false;
  eng::Sibling<eng::Joystick> stick_;
};

}  // namespace content
