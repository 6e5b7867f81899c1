#pragma once
// Removes its object destroy_time seconds after the object's first frame
// (effects, sounds, rubbish and other short-lived objects).
#include "platform/core/component.h"

namespace game {

class DestroyTimeObject : public eng::Component {
 public:
  float destroy_time = 10;

  void Start() override;
};

}  // namespace game
