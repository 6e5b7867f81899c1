/*
 * Draws the two pedestrians independently, so both may come from the same template, then writes
 * the talk settings into their controls.
 */
#include "people/AICharacters_talk.h"

#include "people/AICharacterControl.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace game {
namespace {

eng::GameObject* CreateAt(const std::vector<eng::Prefab>& templates, const eng::Transform& point) {
  // The upper bound is excluded: 3 templates give 0 to 2. The caller rules out an empty list.
  const eng::Prefab& t = templates[size_t(eng::Random::Range(0, int(templates.size())))];
  return eng::Instantiate(t, point.position(), point.rotation());
}

}  // namespace

void AICharacters_talk::Start() {
  if (!humansTemplates.empty()) {
    AI_human_1 = CreateAt(humansTemplates, *AI_1_point);
    AI_human_2 = CreateAt(humansTemplates, *AI_2_point);
    talk_timer_random = float(eng::Random::Range(12, 45));  // 12 to 44 s
    for (eng::GameObject* human : {AI_human_1.get(), AI_human_2.get()}) {
      auto* control = human->GetComponent<AICharacterControl>();
      control->talk_mode = true;
      control->talk_timer = talk_timer_random;
    }
  }
  // Also reached with no templates: the spot then goes without creating anyone.
  eng::Destroy(&gameObject());
}

}  // namespace game
