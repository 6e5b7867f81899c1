#pragma once
// Hangs this object under the scene object of the given name on its first
// frame, keeping its place in the world. With no such object it stays
// where it is and says so in the log.
#include <string>

#include "platform/core/component.h"

namespace game {

class Parent_to_SceneObject : public eng::Component {
 public:
  std::string Parent_name;

  void Start() override;
};

}  // namespace game
