#pragma once
// Places the rating terminal at one of its points when the world starts,
// unless the player has already rated, removed it or visited the store page.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/prefab.h"

namespace eng {
class Transform;
}

namespace game {

class Rating_terminal_spawn : public eng::Component {
 public:
  eng::Prefab rate_terminal_template;
  std::vector<eng::Ref<eng::Transform>> spawn_terminal_points;
  eng::Ref<eng::Transform> spawn_point;  // the one chosen

  void Start() override;
};

}  // namespace game
