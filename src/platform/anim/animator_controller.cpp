/*
 * Builds the tables an Animator runs, turning parameter and state names into indices as each entry
 * is added. That fixes the order of calls: parameters first, then the states that use them, then
 * the transitions between those states. Transitions live in one list; a second table groups their
 * indices by source, with a bit mask that tells when a whole group can be skipped.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

#include "platform/core/log.h"

namespace eng {
namespace {
// An empty name gives -1 silently, since a state need not use a parameter; an unknown name gives
// -1 and a log line.
int Resolve(const AnimatorController& c, std::string_view parameter, std::string_view where) {
  if (parameter.empty()) return -1;
  int i = c.FindParameter(parameter);
  if (i < 0)
    Log(std::string(c.name) + ": unknown parameter \"" + std::string(parameter) + "\" in " +
        std::string(where));
  return i;
}
}  // namespace

int AnimatorController::AddFloat(std::string n, float defaultValue) {
  parameters.push_back({std::move(n), AnimatorParameterType::Float, defaultValue});
  return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddBool(std::string n, bool defaultValue) {
  parameters.push_back({std::move(n), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f});
  return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddState(AnimatorState state) {
  // Lets authors list the children in any order: thresholds 4, 0, 2 are stored as 0, 2, 4.
  std::sort(state.motions.begin(), state.motions.end(),
            [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
  state.blendIndex = Resolve(*this, state.blendParameter, state.name);
  state.turnIndex = Resolve(*this, state.turnParameter, state.name);
  states.push_back(std::move(state));
  return static_cast<int>(states.size()) - 1;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                                      std::vector<AnimatorCondition> conditions) {
  AnimatorTransition t;
  t.from = from == kAnyState ? AnimatorTransition::AnyState : FindState(from);
  t.to = FindState(to);
  if ((t.from < 0 && from != kAnyState) || t.to < 0)
    Log(name + ": transition between unknown states \"" + std::string(from) + "\" -> \"" +
        std::string(to) + "\"");
  for (auto& c : conditions) c.index = Resolve(*this, c.parameter, to);
  t.conditions = std::move(conditions);
  // Slot 0 holds the any-state transitions and state s has slot s + 1, so state 2 uses slot 3.
  const size_t source = size_t(t.from + 1);
  if (bySource_.size() <= source) bySource_.resize(source + 1);
  Outgoing& out = bySource_[source];
  out.transitions.push_back(int(transitions_.size()));
  auto gate = std::find_if(t.conditions.begin(), t.conditions.end(), [](const AnimatorCondition& c) {
    return c.mode == AnimatorConditionMode::If && c.index >= 0 && c.index < 64;
  });
  const bool never = std::any_of(t.conditions.begin(), t.conditions.end(),
                                 [](const AnimatorCondition& c) { return c.index < 0; });
  // One If condition is enough to gate a transition, as all its conditions must hold; parameter 3
  // adds the mask value 8. A transition without one clears gated for its whole source, unless an
  // unresolved condition marks it as never firing.
  if (gate != t.conditions.end()) out.gates |= uint64_t(1) << gate->index;
  else if (!never) out.gated = false;
  transitions_.push_back(std::move(t));
  // The reference is good only until the next AddTransition, which may move the list. Gates were
  // worked out from the conditions as they stand here, so later changes to those are not seen.
  return transitions_.back();
}

const AnimatorController::Outgoing& AnimatorController::TransitionsFrom(int state) const {
  static const Outgoing kNone;
  const size_t source = size_t(state + 1);
  return source < bySource_.size() ? bySource_[source] : kNone;
}

int AnimatorController::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

AnimatorState ClipState(std::string name, float length, bool loop) {
  AnimatorState s;
  s.name = std::move(name);
  // A new state already has one default child, so a plain clip only fills it in.
  s.motions[0].clip.length = length;
  s.loop = loop;
  return s;
}

BlendChild Blend(float threshold, float length, Vector3 velocity, float angularSpeed) {
  BlendChild b;
  b.threshold = threshold;
  b.clip.length = length;
  b.clip.velocity = velocity;
  b.clip.angularSpeed = angularSpeed;
  return b;
}

AnimationEvent Event(float time, std::string functionName, int intParameter) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(functionName);
  e.intParameter = intParameter;
  return e;
}

AnimatorCondition If(std::string p) { return {std::move(p), AnimatorConditionMode::If}; }
AnimatorCondition IfNot(std::string p) { return {std::move(p), AnimatorConditionMode::IfNot}; }
AnimatorCondition Greater(std::string p, float v) {
  return {std::move(p), AnimatorConditionMode::Greater, v};
}
AnimatorCondition Less(std::string p, float v) {
  return {std::move(p), AnimatorConditionMode::Less, v};
}

}  // namespace eng
