#pragma once
// A trigger volume that raises one of the first two hint prompts when the
// player walks into it, once per game: trigger 1 (the start area) raises
// prompt 0 and waits for a visible prompt to close; trigger 2 (near the car)
// raises prompt 1 at once. The trigger goes after its first contact, and at
// start when its prompt was shown in an earlier run.
#include "platform/core/component.h"

namespace game {

class Prompts_trigger_controller : public eng::Component {
 public:
  static constexpr int kStartArea = 1;
  static constexpr int kNearCar = 2;

  int prompt_nomber = kStartArea;  // which trigger this is, not the prompt it raises

  void Start() override;
  void OnTriggerStay(eng::Collider& other) override;
};

}  // namespace game
