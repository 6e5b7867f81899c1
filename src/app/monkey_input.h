#pragma once
// Random input from a seeded source, for soaks and bug hunts (--monkey SEED):
// keys held for a while, taps and holds on the on-screen controls showing,
// drags across the screen. Biased towards play: on foot it walks to the car's
// door most of the time (the way a look at the world gives it), asks to get in
// at the door, and once seated it drives a good while before anything may
// make it get out; in the garage it taps about and backs out again. A
// control that has just appeared is pressed soon. The same
// seed makes the same choices on the same screens and world; with --record
// the run becomes a script that --input replays exactly.
#include <functional>
#include <random>
#include <vector>

#include "platform/core/input/input.h"
#include "platform/core/input/key_code.h"

namespace eng {
class PointerTarget;
class UISystem;
}

namespace app {

// What the monkey knows of the world besides the controls on screen, read
// when it picks its next action.
struct MonkeyView {
  enum class Player { Unknown, Walking, AtTheDoor, Busy, Driving, InTheGarage };
  Player player = Player::Unknown;
  // On foot: where to walk next on the way to the car's door, seen from the
  // camera on the ground (x to the right, y ahead, metres).
  eng::Vector2 aim{0, 0};
};
using MonkeyLook = std::function<MonkeyView()>;

class MonkeyInput : public eng::InputSource {
 public:
  // The monkey picks controls from what the UI laid out, so it asks for a
  // layout every frame.
  MonkeyInput(unsigned seed, eng::UISystem& ui, MonkeyLook look = {});
  void Poll(eng::InputEvents& events) override;

 private:
  void EndAction(eng::InputEvents& events);
  void StartAction(eng::InputEvents& events);
  // The action for the player's state; false leaves the choice to chance.
  bool Play(const MonkeyView& view, float& length);
  void WalkTowards(eng::Vector2 aim);
  void DriveOn(float& length);
  void RandomAction(eng::InputEvents& events, float& length);
  bool PressAControl(eng::InputEvents& events);
  bool PressANewControl(eng::InputEvents& events);
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

  std::mt19937 rng_;
  const eng::UISystem& ui_;
  MonkeyLook look_;
  double actionEnds_ = 0;
  double drivesUntil_ = -1;  // while seated: the end of this drive; -1 on foot
  eng::KeyCode held_[2] = {eng::KeyCode::None, eng::KeyCode::None};
  bool touching_ = false, dragging_ = false;
  eng::Vector2 touchAt_{0, 0}, dragStep_{0, 0};
  std::vector<const eng::PointerTarget*> seen_, showing_;  // controls at the last look, and now
};

}  // namespace app
