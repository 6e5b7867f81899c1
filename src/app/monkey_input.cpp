#include "app/monkey_input.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/time.h"
#include "platform/render/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace app {

MonkeyInput::MonkeyInput(unsigned seed, eng::UISystem& ui, MonkeyLook look)
    : rng_(seed), ui_(ui), look_(std::move(look)) {
  ui.KeepLaidOut();
}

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
  float length = Uniform(0.2f, 3.0f);
  const MonkeyView view = look_ ? look_() : MonkeyView{};
  if (!Play(view, length)) RandomAction(ev, length);
  for (KeyCode k : held_)
    if (k != KeyCode::None) ev.KeyDown(k);
  actionEnds_ = eng::Time::unscaledTime + length;
}

bool MonkeyInput::Play(const MonkeyView& view, float& length) {
  using P = MonkeyView::Player;
  const double now = eng::Time::unscaledTime;
  if (view.player != P::Driving) drivesUntil_ = -1;
  switch (view.player) {
    case P::AtTheDoor:
      if (Uniform(0, 1) > 0.9f) return false;
      held_[0] = KeyCode::F;  // the get-in button's key
      length = Uniform(0.2f, 0.5f);
      return true;
    case P::InTheGarage:  // a look round its screens, then back out step by step
      if (Uniform(0, 1) > 0.4f) return false;
      held_[0] = KeyCode::Escape;
      length = Uniform(0.2f, 0.8f);
      return true;
    case P::Busy:  // getting in or out: hands off
      length = 0.5f;
      return true;
    case P::Walking:
      if (Uniform(0, 1) > 0.65f) return false;
      WalkTowards(view.aim);
      length = Uniform(0.3f, 1.0f);
      return true;
    case P::Driving:
      if (drivesUntil_ < 0) drivesUntil_ = now + Uniform(40, 120);
      if (now < drivesUntil_) {
        DriveOn(length);
        return true;
      }
      if (Uniform(0, 1) > 0.3f) return false;  // anything now
      held_[0] = KeyCode::F;                    // or get out and walk a while
      length = Uniform(0.2f, 0.5f);
      return true;
    case P::Unknown: break;
  }
  return false;
}

// The walking keys move the character the way the camera looks: the key or
// pair of keys nearest the aim's direction.
void MonkeyInput::WalkTowards(eng::Vector2 aim) {
  const float far = std::hypot(aim.x, aim.y);
  if (far < 0.1f) return;
  const float x = aim.x / far, y = aim.y / far;
  constexpr float kSlant = 0.38f;  // sin 22.5°: beyond it the side key joins in
  int k = 0;
  if (y > kSlant) held_[k++] = KeyCode::W;
  if (y < -kSlant) held_[k++] = KeyCode::S;
  if (x > kSlant) held_[k++] = KeyCode::D;
  if (x < -kSlant && k < 2) held_[k++] = KeyCode::A;
}

// Mostly throttle, now and then a turn, backing up or the hand brake: enough
// to get out of a corner it drove into.
void MonkeyInput::DriveOn(float& length) {
  const float roll = Uniform(0, 1);
  const KeyCode turn = Uniform(0, 1) < 0.5f ? KeyCode::A : KeyCode::D;
  held_[0] = roll < 0.8f ? KeyCode::W : roll < 0.93f ? KeyCode::S : KeyCode::Space;
  if (Uniform(0, 1) < 0.45f) held_[1] = turn;
  length = Uniform(0.4f, 2.5f);
}

void MonkeyInput::RandomAction(eng::InputEvents& ev, float& length) {
  const float roll = Uniform(0, 1);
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
