#include "app/monkey_input.h"

#include <algorithm>
#include <array>

#include "platform/core/time.h"
#include "platform/render/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace app {
namespace {

using eng::KeyCode;

constexpr int kFinger = 0;  // taps and holds on controls, and drags

// Keys besides W: steering, brake and reverse, hand brake, boost, get in
// and out, camera view, garage, nitro, horn.
constexpr std::array kOtherKeys = {KeyCode::A, KeyCode::D, KeyCode::S,     KeyCode::Space, KeyCode::LeftShift,
                                   KeyCode::F, KeyCode::C, KeyCode::G,     KeyCode::N,     KeyCode::H};

}  // namespace

void MonkeyInput::Poll(eng::InputEvents& ev) {
  const double now = eng::Time::unscaledTime;
  if (dragging_) {
    touchAt_ += dragStep_;
    ev.TouchMoved(kFinger, touchAt_);
  }
  if (now < actionEnds_) return;
  EndAction(ev);
  StartAction(ev);
}

void MonkeyInput::EndAction(eng::InputEvents& ev) {
  for (KeyCode& k : held_) {
    if (k != KeyCode::None) ev.KeyUp(k);
    k = KeyCode::None;
  }
  if (touching_) ev.TouchEnded(kFinger, touchAt_);
  touching_ = dragging_ = false;
}

void MonkeyInput::StartAction(eng::InputEvents& ev) {
  const float roll = Uniform(0, 1);
  float length = Uniform(0.2f, 3.0f);
  if (PressANewControl(ev)) {
    length = Uniform(0.1f, 0.6f);
  } else if (roll < 0.45f) {  // walk or drive on, now and then turning
    held_[0] = KeyCode::W;
    if (Uniform(0, 1) < 0.4f) held_[1] = Uniform(0, 1) < 0.5f ? KeyCode::A : KeyCode::D;
  } else if (roll < 0.75f) {
    if (!PressAControl(ev)) held_[0] = KeyCode::W;
    length = Uniform(0.1f, 1.5f);
  } else if (roll < 0.85f) {  // a drag, as the camera is turned
    touchAt_ = {Uniform(0, float(eng::Screen::width)), Uniform(0, float(eng::Screen::height))};
    dragStep_ = {Uniform(-8, 8), Uniform(-4, 4)};
    ev.TouchBegan(kFinger, touchAt_);
    touching_ = dragging_ = true;
  } else if (roll < 0.95f) {
    held_[0] = kOtherKeys[std::uniform_int_distribution<size_t>(0, kOtherKeys.size() - 1)(rng_)];
    length = Uniform(0.1f, 1.0f);
  }  // else: a rest
  for (KeyCode k : held_)
    if (k != KeyCode::None) ev.KeyDown(k);
  actionEnds_ = eng::Time::unscaledTime + length;
}

// The controls showing now, by their targets; a control that was not
// showing at the last look is pressed, most of the time.
bool MonkeyInput::PressANewControl(eng::InputEvents& ev) {
  showing_.clear();
  const eng::UISystem::Drawn* fresh = nullptr;
  for (const auto& d : ui_.drawn()) {
    const eng::PointerTarget* target = ui_.ControlAt(d.placement.ScreenBounds().center());
    if (!target) continue;
    showing_.push_back(target);
    if (!fresh && std::find(seen_.begin(), seen_.end(), target) == seen_.end()) fresh = &d;
  }
  const bool first = seen_.empty();
  std::swap(seen_, showing_);
  if (!fresh || first || Uniform(0, 1) > 0.8f) return false;
  touchAt_ = fresh->placement.ScreenBounds().center();
  ev.TouchBegan(kFinger, touchAt_);
  touching_ = true;
  return true;
}

// A finger on a random point of a random control showing; false when none
// shows.
bool MonkeyInput::PressAControl(eng::InputEvents& ev) {
  const auto& drawn = ui_.drawn();
  if (drawn.empty()) return false;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const auto& d = drawn[std::uniform_int_distribution<size_t>(0, drawn.size() - 1)(rng_)];
    const eng::Rect r = d.placement.ScreenBounds();
    const eng::Vector2 at{Uniform(r.x, r.x + r.width), Uniform(r.y, r.y + r.height)};
    if (!ui_.ControlAt(at)) continue;
    touchAt_ = at;
    ev.TouchBegan(kFinger, at);
    touching_ = true;
    return true;
  }
  return false;
}

}  // namespace app
