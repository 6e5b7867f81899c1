#pragma once
// Plays an AnimatorController on its object: parameters, the current state
// and its normalised time on the single layer 0, transitions, clip events and
// root motion. The AnimationSystem steps every active Animator once per frame
// (frame step 6), then hands each frame's root motion to the OnAnimatorMove
// hooks of the components on the same object; with none and applyRootMotion
// set, the Animator moves its object itself.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/math/math.h"

namespace eng {

struct AnimatorStateInfo {
  std::string_view name;     // empty when nothing plays
  float normalizedTime = 0;  // integer part: loops done; a clip played once counts on past 1
  float length = 0;          // seconds of one pass at animator speed 1
  float speed = 1;           // the state's own speed
  bool loop = false;
  bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator final : public Component {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  using EventHandler = std::function<void(const AnimationEvent&)>;

  float speed = 1;               // playback speed of the whole controller
  bool applyRootMotion = false;  // move the object when no OnAnimatorMove handles it

  // Starts the controller over: parameters at their defaults, default state at 0.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  bool HasParameter(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // Moves the parameter towards value, critically damped over dampTime
  // seconds, by one step of deltaTime.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);

  // The index of a parameter of that name and type, for the setters by index
  // (code that sets the same parameters every frame finds them once); -1,
  // with the animator's one warning, if there is none.
  int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
  // As above, by index; -1 (or beyond the parameters) is ignored.
  void SetBool(int index, bool value);
  void SetFloat(int index, float value);
  void SetFloat(int index, float value, float dampTime, float deltaTime);

  // Only layer 0 exists; other layers read as empty.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // Switches to the named state at normalizedTime (an empty name means the
  // current state). With kKeepTime, an already current state carries on and
  // any other starts from 0. layer is -1 or 0.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  // Puts the current state back (or forward) to normalised time t.
  void ForceStateNormalizedTime(float t);

  // Root motion of the last step, in world space (read in OnAnimatorMove).
  const Vector3& deltaPosition() const { return deltaPosition_; }
  const Quaternion& deltaRotation() const { return deltaRotation_; }

  // Clip events naming functionName call fn (bound once, by the object's builder).
  void BindEvent(std::string functionName, EventHandler fn);

  // One step of dt seconds: time, events, root motion, then transitions.
  void Evaluate(float dt);

  // For posing code: the current state by index, its normalised time, values
  // by parameter index, and a count that goes up on every state entry (with
  // the cross-fade time of that entry).
  int currentState() const { return state_; }
  float normalizedTime() const { return time_; }
  float Value(int parameterIndex) const { return values_[parameterIndex]; }
  uint32_t stateEntries() const { return entries_; }
  float entryFadeDuration() const { return entryFade_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class AnimationSystem;
  struct Blend {
    float length;
    Vector3 velocity;
    float angularSpeed;
  };
  Blend BlendOf(const AnimatorState& s) const;
  void Enter(int state, float normalizedTime, float fade);
  // Fires the events whose time lies in [from, to); false if one switched state.
  bool FireEvents(const AnimatorState& s, float from, float to);
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimeReached(const AnimatorTransition& t, const AnimatorState& s, float from,
                       float to) const;
  void TryTransitions(float from, float to);
  void Put(int parameterIndex, float value);
  bool Settable(int parameterIndex) const;
  void Warn(std::string_view what, std::string_view name) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;       // bools as 0/1
  uint64_t set_ = 0;                // a bit for each of the first 64 values that is not 0
  std::vector<float> dampSpeeds_;   // SmoothDamp velocity per parameter
  std::vector<std::pair<std::string, EventHandler>> handlers_;
  int state_ = -1;
  float time_ = 0;
  uint32_t entries_ = 0;
  float entryFade_ = 0;
  Vector3 deltaPosition_{0};
  Quaternion deltaRotation_{1, 0, 0, 0};
  uint64_t evaluatedFrame_ = 0;  // AnimationSystem's frame number of the last step
  mutable bool warned_ = false;
};

}  // namespace eng
