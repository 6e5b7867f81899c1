#pragma once
// An animation controller: the parameters, states and transitions that an
// Animator runs. Controllers are plain data built once in code and shared by
// every Animator that plays them (std::shared_ptr<const AnimatorController>).
//
// A state stands for one procedural clip (or a 1D blend of clips keyed on a
// float parameter): its length, loop flag, playback speed, root motion and
// events. What the clip looks like is up to whoever poses the object.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math/math.h"

namespace eng {

enum class AnimatorParameterType { Float, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // bools: 0 or 1
};

// If/IfNot test a bool; Greater/Less compare a float with threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  int index = -1;  // resolved parameter index
};

// Timing and root motion of one clip.
struct ClipMotion {
  float length = 1;        // seconds at speed 1
  Vector3 velocity{0};     // root displacement per second, object's local frame
  float angularSpeed = 0;  // root yaw, degrees per second
};

struct BlendChild {
  float threshold = 0;
  ClipMotion clip;
};

// A call made when the state's normalised time (within a loop) passes `time`.
struct AnimationEvent {
  float time = 0;  // normalised, 0..1
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

struct AnimatorState {
  std::string name;
  // One child: a plain clip. More: a 1D blend by blendParameter, children
  // sorted by threshold; lengths and root motion interpolate between the two
  // neighbours of the parameter's value (children stay in step by phase).
  std::vector<BlendChild> motions{BlendChild{}};
  std::string blendParameter;
  // Extra root yaw of turnAngularSpeed degrees per second per unit of turnParameter.
  std::string turnParameter;
  float turnAngularSpeed = 0;
  bool loop = true;
  float speed = 1;
  std::vector<AnimationEvent> events;
  int blendIndex = -1, turnIndex = -1;  // resolved parameter indices
};

struct AnimatorTransition {
  static constexpr int AnyState = -1;
  int from = AnyState;  // state index, or AnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // With an exit time the transition can only fire once the state's normalised
  // time has passed exitTime: every loop for looping states, any time after it
  // for clips that play once.
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0.15f;  // cross-fade of the pose, seconds
  float offset = 0;        // normalised start time in the destination
  bool canTransitionToSelf = false;  // any-state transitions only
};

class AnimatorController {
 public:
  static constexpr std::string_view kAnyState = "Any State";

  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  int defaultState = 0;

  int AddFloat(std::string name, float defaultValue = 0);
  int AddBool(std::string name, bool defaultValue = false);
  // Parameters named by the state must exist already. Returns its index.
  int AddState(AnimatorState state);
  // from may be kAnyState. Conditions name existing parameters.
  AnimatorTransition& AddTransition(std::string_view from, std::string_view to,
                                    std::vector<AnimatorCondition> conditions = {});

  int FindState(std::string_view name) const;      // -1 if none
  int FindParameter(std::string_view name) const;  // -1 if none

  // Any-state transitions are tried first, then the current state's, each in
  // the order they were added.
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  // The transitions from a state (or AnyState): indices into transitions(),
  // in order, so that a step tries only these. When every one of them waits
  // on a parameter among the first 64 being set (an If condition), gates has
  // those parameters' bits: while all of them are 0, none can fire.
  struct Outgoing {
    std::vector<int> transitions;
    uint64_t gates = 0;
    bool gated = true;
  };
  const Outgoing& TransitionsFrom(int state) const;

 private:
  std::vector<AnimatorTransition> transitions_;
  std::vector<Outgoing> bySource_;  // [0]: any state, [1 + s]: state s
};

// Shorthands for authoring.
AnimatorState ClipState(std::string name, float length, bool loop = true);
BlendChild Blend(float threshold, float length, Vector3 velocity = Vector3{0},
                 float angularSpeed = 0);
AnimationEvent Event(float time, std::string functionName, int intParameter = 0);
AnimatorCondition If(std::string parameter);
AnimatorCondition IfNot(std::string parameter);
AnimatorCondition Greater(std::string parameter, float threshold);
AnimatorCondition Less(std::string parameter, float threshold);

}  // namespace eng
