#pragma once
// Components: the behaviours attached to game objects. Every hook is optional;
// the engine only calls the hooks a component class overrides.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;

namespace hook {
enum : uint32_t {
  Update = 1u << 0,
  FixedUpdate = 1u << 1,
  LateUpdate = 1u << 2,
  TriggerEnter = 1u << 3,
  TriggerStay = 1u << 4,
  TriggerExit = 1u << 5,
  CollisionEnter = 1u << 6,
  CollisionStay = 1u << 7,
  CollisionExit = 1u << 8,
  AnimatorMove = 1u << 9,
  ApplicationQuit = 1u << 10,
};
}

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool HasStarted() const { return started_; }
  uint32_t hooks() const { return hooks_; }

  // Lookups on this component's object.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  bool CompareTag(std::string_view tag) const;

  // Starts a routine; it runs at once until its first wait.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();
  // Calls fn after delay seconds of game time (a routine of this component).
  void Invoke(std::function<void()> fn, float delay);
  void CancelInvoke();
  bool IsInvoking() const;

  // Hooks.
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnAnimatorMove() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // Which hooks class T overrides, worked out when it is added.
  template <class T>
  static uint32_t HookMaskOf();

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, kept here for the many per-frame reads
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable has run and OnDisable has not since
  int routineCount_ = 0;
};

template <class T>
uint32_t Component::HookMaskOf() {
  uint32_t m = 0;
#define ENG_HOOK(name, bit) \
  if constexpr (!std::is_same_v<decltype(&T::name), decltype(&Component::name)>) m |= bit;
  ENG_HOOK(Update, hook::Update)
  ENG_HOOK(FixedUpdate, hook::FixedUpdate)
  ENG_HOOK(LateUpdate, hook::LateUpdate)
  ENG_HOOK(OnTriggerEnter, hook::TriggerEnter)
  ENG_HOOK(OnTriggerStay, hook::TriggerStay)
  ENG_HOOK(OnTriggerExit, hook::TriggerExit)
  ENG_HOOK(OnCollisionEnter, hook::CollisionEnter)
  ENG_HOOK(OnCollisionStay, hook::CollisionStay)
  ENG_HOOK(OnCollisionExit, hook::CollisionExit)
  ENG_HOOK(OnAnimatorMove, hook::AnimatorMove)
  ENG_HOOK(OnApplicationQuit, hook::ApplicationQuit)
#undef ENG_HOOK
  return m;
}

}  // namespace eng
