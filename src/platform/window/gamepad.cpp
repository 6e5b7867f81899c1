/*
 * Turns controller events into key presses and releases. Each event updates a stored controller
 * state, from which the full set of held keys is worked out anew and compared with the set sent
 * last; only the differences go out. Several inputs can therefore share a key without sending it
 * twice. One controller is used at a time.
 */
#include "platform/window/gamepad.h"

#include <SDL2/SDL.h>

#include "platform/core/log.h"

namespace eng {
namespace {
// A stick or trigger counts as pressed past this much of its travel.
constexpr float kPress = 0.5f;

// The two halves of the range differ by one, so each has its own divisor and both ends reach
// exactly -1 and 1.
float Axis(Sint16 v) { return v < 0 ? v / 32768.0f : v / 32767.0f; }
}  // namespace

Gamepad::~Gamepad() { Close(); }

// Calling it again after a success does nothing. The controller itself is opened later, when its
// added event reaches Handle.
bool Gamepad::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log(std::string("gamepad: not available: ") + SDL_GetError());
    return false;
  }
  open_ = true;
  return true;
}

// The controller has to be closed before its subsystem. Resetting both members makes a second call
// harmless, as when the destructor follows an explicit Close.
void Gamepad::Close() {
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  open_ = false;
}

// The comparison is strict: a stick at exactly 0.5 holds nothing. D-pad and stick are joined with
// "or", so a direction is let go only when both are.
std::array<bool, Gamepad::kCount> Gamepad::KeysHeld(const State& s) {
  std::array<bool, kCount> k{};
  k[kLeft] = s.left || s.leftX < -kPress;
  k[kRight] = s.right || s.leftX > kPress;
  k[kUp] = s.up || s.leftY < -kPress;
  k[kDown] = s.down || s.leftY > kPress;
  k[kThrottle] = s.rightTrigger > kPress;
  k[kBrake] = s.leftTrigger > kPress;
  k[kSpace] = s.a;
  k[kGetIn] = s.b;
  k[kBoost] = s.x;
  k[kView] = s.y;
  return k;
}

KeyCode Gamepad::KeyOf(Held h) {
  switch (h) {
    case kLeft: return KeyCode::LeftArrow;
    case kRight: return KeyCode::RightArrow;
    case kUp: return KeyCode::UpArrow;
    case kDown: return KeyCode::DownArrow;
    case kThrottle: return KeyCode::W;
    case kBrake: return KeyCode::S;
    case kSpace: return KeyCode::Space;
    case kGetIn: return KeyCode::F;
    case kBoost: return KeyCode::LeftShift;
    case kView: return KeyCode::C;
    case kCount: break;
  }
  return KeyCode::None;
}

void Gamepad::Handle(const SDL_Event& e, InputEvents& events) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (!controller_) {
        // Here "which" is a device index, but in the removed event it is an instance id, hence the
        // lookup through the joystick below. While one controller is open, further ones are
        // ignored.
        controller_ = SDL_GameControllerOpen(e.cdevice.which);
        if (controller_) Log(std::string("gamepad: ") + SDL_GameControllerName(controller_));
      }
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        state_ = {};  // let go of every key it held
        Apply(events);
      }
      return;
    case SDL_CONTROLLERAXISMOTION: {
      const float v = Axis(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: state_.leftX = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: state_.leftY = v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: state_.leftTrigger = v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: state_.rightTrigger = v; break;
        default: return;
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: state_.a = down; break;
        case SDL_CONTROLLER_BUTTON_B: state_.b = down; break;
        case SDL_CONTROLLER_BUTTON_X: state_.x = down; break;
        case SDL_CONTROLLER_BUTTON_Y: state_.y = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: state_.up = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: state_.down = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: state_.left = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: state_.right = down; break;
        default: return;
      }
      break;
    }
    default: return;
  }
  Apply(events);
}

void Gamepad::Apply(InputEvents& events) {
  const auto now = KeysHeld(state_);
  for (int i = 0; i < kCount; ++i) {
    if (now[size_t(i)] == held_[size_t(i)]) continue;
    const KeyCode k = KeyOf(static_cast<Held>(i));
    if (now[size_t(i)]) events.KeyDown(k);
    else events.KeyUp(k);
  }
  held_ = now;
}

}  // namespace eng
