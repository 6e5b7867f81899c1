#pragma once
// A game controller acting as the keyboard: its sticks, pad and buttons press
// and release the same keys the desktop controls listen to, so every
// on-screen control that answers a key answers the pad too.
//
//   left stick / d-pad   arrow keys        right trigger   W (throttle)
//   A                    Space             left trigger    S (brake, reverse)
//   B                    F (get in / out)  X               Left Shift (boost)
//   Y                    C (camera view)
#include <array>

#include "platform/core/input/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class Gamepad {
 public:
  Gamepad() = default;
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  // Opens the controller subsystem; false when it is not available.
  bool Open();
  void Close();
  // Takes controller events (others are ignored) and presses keys.
  void Handle(const SDL_Event& e, InputEvents& events);

  // Which keys a controller state holds; pure, so tests need no device.
  struct State {
    float leftX = 0, leftY = 0;  // -1..1, y down positive (as SDL reports)
    float leftTrigger = 0, rightTrigger = 0;  // 0..1
    bool a = false, b = false, x = false, y = false;
    bool up = false, down = false, left = false, right = false;
  };
  enum Held { kLeft, kRight, kUp, kDown, kThrottle, kBrake, kSpace, kGetIn, kBoost, kView, kCount };
  static std::array<bool, kCount> KeysHeld(const State& s);
  static KeyCode KeyOf(Held h);

 private:
  void Apply(InputEvents& events);

  _SDL_GameController* controller_ = nullptr;
  bool open_ = false;
  State state_;
  std::array<bool, kCount> held_{};
};

}  // namespace eng
