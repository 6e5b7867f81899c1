#pragma once
// Puts the walking camera behind its character on the first frame, looking
// the way the character faces, so that pushing the stick forward walks on
// ahead. Runs before the walking camera's own first frame (added to the
// camera object first) and after the world controller has placed the player.
#include "platform/core/component.h"

namespace content {

class CameraBehindPlayer : public eng::Component {
 public:
  float pitch = 12;  // degrees, looking slightly down

  void Start() override;
};

}  // namespace content
