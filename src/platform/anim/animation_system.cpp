#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace eng {

void AnimationSystem::Add(Animator* a) { animators_.push_back(a); }

void AnimationSystem::Remove(Animator* a) {
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it == animators_.end()) return;
  *it = nullptr;  // compacted before the next step, so a step in progress stays valid
  dirty_ = true;
}

void AnimationSystem::Animate(float dt) {
  if (dirty_) {
    std::erase(animators_, nullptr);
    dirty_ = false;
  }
  ++frame_;
  // Animators made by event handlers below wait for the next frame.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Evaluate(dt);
    a->evaluatedFrame_ = frame_;
  }
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (a && a->evaluatedFrame_ == frame_ && !a->IsDestroyRequested()) DeliverRootMotion(*a);
  }
}

void AnimationSystem::DeliverRootMotion(Animator& a) {
  bool handled = false;
  // By index: a handler may add components to the object.
  const auto& components = a.gameObject().components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!(c->hooks() & hook::AnimatorMove) || !c->HasStarted() || !c->isActiveAndEnabled())
      continue;
    handled = true;
    c->OnAnimatorMove();
  }
  if (handled || !a.applyRootMotion) return;
  Transform& t = a.transform();
  t.SetPositionAndRotation(t.position() + a.deltaPosition(), a.deltaRotation() * t.rotation());
}

}  // namespace eng
