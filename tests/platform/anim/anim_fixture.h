#pragma once
// A headless engine with one animated object per test.
#include <memory>

#include "platform/anim/animator.h"
#include "platform/core/core_fixture.h"
#include "platform/core/log.h"

class AnimTest : public CoreTest {
 protected:
  // An object with an Animator playing controller.
  eng::Animator* MakeAnimated(std::shared_ptr<eng::AnimatorController> controller) {
    auto* go = eng::GameObject::Create("animated");
    auto* a = go->AddComponent<eng::Animator>();
    a->SetController(std::move(controller));
    return a;
  }
  // Frames at 1/50 s, so that times add up exactly in floats often enough.
  void Step(int frames) { engine->RunFrames(frames, kDt); }
  static constexpr float kDt = 0.02f;
};
