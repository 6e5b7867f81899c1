#pragma once
// A marker spinning about the vertical axis.
#include "platform/core/component.h"

namespace game {

class Miss_check_rotate : public eng::Component {
 public:
  float spin_speed = 50;  // degrees per second
  float rotate_y = 0;     // degrees

  void Update() override;
};

}  // namespace game
