/*
 * Passes a component's enabling, coroutines and delayed calls on to the current Engine, which must
 * exist by then. A delayed call is an ordinary routine flagged as an invoke: CancelInvoke ends
 * just those, StopAllCoroutines ends both kinds.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace eng {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) { Engine::Get().SetComponentEnabled(this, enabled); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy() && !IsDestroyRequested();
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_->tag == tag; }

void Component::StartCoroutine(Routine routine) {
  Engine::Get().StartRoutine(this, std::move(routine), false);
}

void Component::StopAllCoroutines() { Engine::Get().StopRoutines(this, false); }

namespace {
// fn is taken by value so that it lives in the coroutine's frame through the wait.
Routine InvokeAfter(std::function<void()> fn, float delay) {
  co_await WaitForSeconds(delay);
  fn();
}
}  // namespace

void Component::Invoke(std::function<void()> fn, float delay) {
  Engine::Get().StartRoutine(this, InvokeAfter(std::move(fn), delay), true);
}

void Component::CancelInvoke() { Engine::Get().StopRoutines(this, true); }

bool Component::IsInvoking() const {
  // The count includes plain coroutines and cancelled entries awaiting cleanup, so only zero
  // settles the answer.
  if (routineCount_ == 0) return false;
  for (auto& e : Engine::Get().routines_)
    if (e.owner == this && e.isInvoke && !e.cancelled) return true;
  return false;
}

}  // namespace eng
