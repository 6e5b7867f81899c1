#pragma once
// A spot where two pedestrians stand facing each other and talk for a while
// before they walk off. On its first frame it creates the pair in talking
// mode, both with one shared talking time, and removes itself. The pair is
// not counted by the population manager.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"

namespace eng {
class GameObject;
}

namespace game {

class AICharacters_talk : public eng::Component {
 public:
  std::vector<eng::Prefab> humansTemplates;
  eng::Ref<eng::Transform> AI_1_point, AI_2_point;  // where each stands and which way it faces
  eng::Ref<eng::GameObject> AI_human_1, AI_human_2;
  float talk_timer_random = 0;  // the talking time both share, seconds

  void Start() override;
};

}  // namespace game
