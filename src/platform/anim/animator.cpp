/*
 * Plays one controller state at a time and produces root motion from it. Parameters, set by name
 * or by index, steer the blend between a state's motions and decide which transitions may be
 * taken. Evaluate advances the time, stores the step's motion for AnimationSystem to deliver,
 * fires the events passed and only then tries transitions. States are entered through Enter, whose
 * entry count tells the event loop that a handler has switched the state.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace eng {

void Animator::Awake() { Engine::Get().System<AnimationSystem>().Add(this); }

void Animator::OnDestroy() {
  if (auto* s = Engine::Get().FindSystem<AnimationSystem>()) s->Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  dampSpeeds_.clear();
  set_ = 0;
  // State -1 means nothing is playing; with a null controller it stays so, and Evaluate then
  // yields no motion.
  state_ = -1;
  if (!controller_) return;
  values_.resize(controller_->parameters.size());
  for (size_t i = 0; i < values_.size(); ++i) Put(int(i), controller_->parameters[i].defaultValue);
  dampSpeeds_.assign(values_.size(), 0.0f);
  if (!controller_->states.empty()) Enter(controller_->defaultState, 0, 0);
}

// ---- parameters ----

void Animator::Warn(std::string_view what, std::string_view name) const {
  if (warned_) return;  // one line per animator is enough to find the fault
  warned_ = true;
  Log(gameObject().name + ": animator " + std::string(what) + " \"" + std::string(name) + "\"");
}

// Both failures give -1, which the setters ignore and the getters turn into false or 0, so a wrong
// name costs one log line at most.
int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0) {
    Warn("has no parameter", name);
    return -1;
  }
  if (controller_->parameters[i].type != type) {
    Warn("parameter of another type:", name);
    return -1;
  }
  return i;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

bool Animator::GetBool(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[i] != 0;
}

void Animator::SetBool(std::string_view name, bool value) { SetBool(ParameterIndex(name, AnimatorParameterType::Bool), value); }

// Callers may cache indices, and one can outlive its controller. The range check catches only
// indices past the end, so they must be looked up again after SetController.
bool Animator::Settable(int i) const { return i >= 0 && size_t(i) < values_.size(); }

void Animator::SetBool(int i, bool value) {
  if (Settable(i)) Put(i, value ? 1.0f : 0.0f);
}

// Values are written through here so that set_ stays in step: bit i is on while parameter i, for
// the first 64, is non-zero. TryTransitions relies on it to skip whole groups of transitions.
void Animator::Put(int i, float value) {
  values_[size_t(i)] = value;
  if (i >= 64) return;
  const uint64_t bit = uint64_t(1) << i;
  set_ = value != 0 ? set_ | bit : set_ & ~bit;
}

float Animator::GetFloat(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[i] : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  SetFloat(ParameterIndex(name, AnimatorParameterType::Float), value);
}

void Animator::SetFloat(int i, float value) {
  if (!Settable(i)) return;
  Put(i, value);
  // Forgets the damping speed, so a later damped call starts from rest at the new value.
  dampSpeeds_[i] = 0;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  SetFloat(ParameterIndex(name, AnimatorParameterType::Float), value, dampTime, deltaTime);
}

void Animator::SetFloat(int i, float value, float dampTime, float deltaTime) {
  if (!Settable(i)) return;
  if (dampTime <= 0) {
    Put(i, value);
    dampSpeeds_[i] = 0;
    return;
  }
  // SmoothDamp updates dampSpeeds_[i] as well, and the next call continues from that speed.
  Put(i, Mathf::SmoothDamp(values_[i], value, dampSpeeds_[i], dampTime, deltaTime));
}

// ---- states ----

Animator::Blend Animator::BlendOf(const AnimatorState& s) const {
  const auto& m = s.motions;
  Blend b{m[0].clip.length, m[0].clip.velocity, m[0].clip.angularSpeed};
  if (m.size() > 1 && s.blendIndex >= 0) {
    float v = values_[s.blendIndex];
    // Finds the pair of motions around v. With thresholds 0, 0.5 and 1 and v = 0.8, hi moves to 2
    // and the weight is (0.8 - 0.5) / 0.5 = 0.6; values outside the thresholds clamp to the end
    // motions.
    size_t hi = 1;
    while (hi + 1 < m.size() && v > m[hi].threshold) ++hi;
    const auto& a = m[hi - 1];
    const auto& c = m[hi];
    float span = c.threshold - a.threshold;
    // Equal thresholds would divide by zero, so the upper motion is taken whole.
    float w = span > 0 ? Mathf::Clamp01((v - a.threshold) / span) : 1.0f;
    b.length = Mathf::Lerp(a.clip.length, c.clip.length, w);
    b.velocity = Vec3::Lerp(a.clip.velocity, c.clip.velocity, w);
    b.angularSpeed = Mathf::Lerp(a.clip.angularSpeed, c.clip.angularSpeed, w);
  }
  if (s.turnIndex >= 0) b.angularSpeed += values_[s.turnIndex] * s.turnAngularSpeed;
  // Evaluate divides by the length, so an empty clip must not leave it at 0.
  b.length = std::max(b.length, 1e-4f);
  return b;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer != 0 || state_ < 0) return info;
  const AnimatorState& s = controller_->states[state_];
  info.name = s.name;
  info.normalizedTime = time_;
  info.speed = s.speed;
  info.loop = s.loop;
  info.length = BlendOf(s).length / std::max(std::fabs(s.speed), 1e-4f);
  return info;
}

void Animator::Enter(int state, float normalizedTime, float fade) {
  state_ = state;
  time_ = normalizedTime;
  // Counts re-entry of the same state too, which comparing state numbers would miss.
  ++entries_;
  entryFade_ = fade;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!controller_ || layer > 0) return;
  // An empty name means the state now playing.
  int i = stateName.empty() ? state_ : controller_->FindState(stateName);
  if (i < 0) {
    Warn("has no state", stateName);
    return;
  }
  // Without an explicit time, asking for the state already playing leaves it running, and another
  // state starts from 0.
  if (normalizedTime == kKeepTime) {
    if (i != state_) Enter(i, 0, 0);
    return;
  }
  Enter(i, normalizedTime, 0);
}

void Animator::ForceStateNormalizedTime(float t) {
  if (state_ >= 0) Enter(state_, t, 0);
}

// Holds one handler per name; binding the name again replaces the earlier one.
void Animator::BindEvent(std::string functionName, EventHandler fn) {
  for (auto& h : handlers_)
    if (h.first == functionName) {
      h.second = std::move(fn);
      return;
    }
  handlers_.emplace_back(std::move(functionName), std::move(fn));
}

// ---- stepping ----

void Animator::Evaluate(float dt) {
  // Cleared before the early return, so an animator without a state does not deliver the previous
  // step's motion again.
  deltaPosition_ = Vec3::zero;
  deltaRotation_ = Quat::identity;
  if (state_ < 0) return;
  const AnimatorState& s = controller_->states[state_];
  // Playback runs forward only.
  const float step = std::max(0.0f, dt * speed * s.speed);
  const Blend b = BlendOf(s);
  const float from = time_;
  // time_ counts in clip lengths, its whole part being the loops done: a 0.1 s step of a 2 s clip
  // adds 0.05.
  time_ += step / b.length;
  // The clip's velocity is in the body's own axes, so it is rotated into world space.
  deltaPosition_ = transform().rotation() * (b.velocity * step);
  deltaRotation_ = Quat::AngleAxis(b.angularSpeed * step, Vec3::up);
  // After a handler has entered a state, s and the time span no longer describe what is playing,
  // so transitions wait for the next step.
  if (!FireEvents(s, from, time_)) return;
  TryTransitions(from, time_);
}

bool Animator::FireEvents(const AnimatorState& s, float from, float to) {
  if (s.events.empty() || to <= from) return true;
  const uint32_t entries = entries_;
  // A looping clip passes each event once per loop; a clip played once, once.
  const int firstLoop = s.loop ? static_cast<int>(std::floor(from)) : 0;
  const int lastLoop = s.loop ? static_cast<int>(std::floor(to)) : 0;
  for (int k = firstLoop; k <= lastLoop; ++k) {
    for (const AnimationEvent& e : s.events) {
      const float at = static_cast<float>(k) + e.time;
      // The span includes its start but not its end, so an event on the border of two steps fires
      // once. For an event at 0.1 and a step from 1.95 to 2.15, loop 1 gives 1.1, which is
      // skipped, and loop 2 gives 2.1, which fires.
      if (at < from || at >= to) continue;
      auto h = std::find_if(handlers_.begin(), handlers_.end(),
                            [&](const auto& p) { return p.first == e.functionName; });
      if (h == handlers_.end()) {
        Warn("event has no receiver", e.functionName);
        continue;
      }
      h->second(e);
      if (entries_ != entries) return false;
    }
  }
  return true;
}

// All conditions must hold, so an empty list passes; a condition with a negative index blocks its
// transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    if (c.index < 0) return false;
    const float v = values_[c.index];
    switch (c.mode) {
      case AnimatorConditionMode::If: if (v == 0) return false; break;
      case AnimatorConditionMode::IfNot: if (v != 0) return false; break;
      case AnimatorConditionMode::Greater: if (!(v > c.threshold)) return false; break;
      case AnimatorConditionMode::Less: if (!(v < c.threshold)) return false; break;
    }
  }
  return true;
}

// A state played once passes at every step that ends at or after exitTime, a looping one only at
// the crossing. With exitTime 0.9, a step from 1.85 to 1.95 compares floor(1.05) = 1 with
// floor(0.95) = 0 and passes.
bool Animator::ExitTimeReached(const AnimatorTransition& t, const AnimatorState& s, float from,
                               float to) const {
  if (!t.hasExitTime) return true;
  if (!s.loop) return to >= t.exitTime;
  // Looping: the step crossed exitTime within some loop.
  return std::floor(to - t.exitTime) > std::floor(from - t.exitTime);
}

// Transitions from any state are tried before the current state's own, and within a group the
// first match in list order wins. At most one is taken per step.
void Animator::TryTransitions(float from, float to) {
  const AnimatorState& s = controller_->states[state_];
  const AnimatorTransition* chosen = nullptr;
  for (int pass = 0; pass < 2 && !chosen; ++pass) {
    const int source = pass == 0 ? AnimatorTransition::AnyState : state_;
    const AnimatorController::Outgoing& out = controller_->TransitionsFrom(source);
    if (out.gated && !(out.gates & set_)) continue;  // each waits on a value still at 0
    for (int i : out.transitions) {
      const AnimatorTransition& t = controller_->transitions()[size_t(i)];
      if (t.to < 0) continue;
      // Otherwise a condition that stays true would restart the state at every step.
      if (pass == 0 && t.to == state_ && !t.canTransitionToSelf) continue;
      if (ConditionsHold(t) && ExitTimeReached(t, s, from, to)) {
        chosen = &t;
        break;
      }
    }
  }
  if (chosen) Enter(chosen->to, chosen->offset, chosen->duration);
}

}  // namespace eng
