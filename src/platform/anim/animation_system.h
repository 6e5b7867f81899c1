#pragma once
// Frame step 6: steps every active Animator (in creation order), then
// delivers each one's root motion to the OnAnimatorMove hooks on its object.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/engine_system.h"

namespace eng {

class Animator;

class AnimationSystem final : public EngineSystem {
 public:
  void Add(Animator* a);
  void Remove(Animator* a);
  void Animate(float dt) override;
  size_t animatorCount() const { return animators_.size(); }

 private:
  static void DeliverRootMotion(Animator& a);
  std::vector<Animator*> animators_;
  bool dirty_ = false;
  uint64_t frame_ = 0;
};

}  // namespace eng
