#pragma once
// Random input from a seeded source, for soaks and bug hunts (--monkey SEED):
// keys held for a while, taps and holds on the on-screen controls showing,
// drags across the screen. Biased towards play: W (walk, or throttle) is held
// most often, and a control that has just appeared (the get-in button by the
// car, the get-out button once seated) is pressed soon, so the character
// gets to the car, in, and drives a good share of the time. The same seed makes
// the same choices on the same screens; with --record the run becomes a
// script that --input replays exactly.
#include <random>
#include <vector>

#include "platform/core/input/input.h"
#include "platform/core/input/key_code.h"

namespace eng {
class PointerTarget;
class UISystem;
}

namespace app {

class MonkeyInput : public eng::InputSource {
 public:
  MonkeyInput(unsigned seed, const eng::UISystem& ui) : rng_(seed), ui_(ui) {}
  void Poll(eng::InputEvents& events) override;

 private:
  void EndAction(eng::InputEvents& events);
  void StartAction(eng::InputEvents& events);
  bool PressAControl(eng::InputEvents& events);
  bool PressANewControl(eng::InputEvents& events);
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

  std::mt19937 rng_;
  const eng::UISystem& ui_;
  double actionEnds_ = 0;
  eng::KeyCode held_[2] = {eng::KeyCode::None, eng::KeyCode::None};
  bool touching_ = false, dragging_ = false;
  eng::Vector2 touchAt_{0, 0}, dragStep_{0, 0};
  std::vector<const eng::PointerTarget*> seen_, showing_;  // controls at the last look, and now
};

}  // namespace app
