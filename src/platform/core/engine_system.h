#pragma once
// An engine service (physics, animation, audio, rendering, input devices)
// that takes part in the frame loop. Systems are created on first use with
// Engine::Get().System<T>() and live as long as the engine.

namespace eng {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Frame step 1.
  virtual void PollInput() {}
  // Frame step 3, once per fixed step after every FixedUpdate: step the
  // simulation and deliver its callbacks.
  virtual void FixedStep(float /*dt*/) {}
  // Frame step 6: animation evaluation and root motion.
  virtual void Animate(float /*dt*/) {}
  // Frame step 9 (also when headless: visibility and camera bookkeeping).
  virtual void Render() {}
  // After a scene's objects are gone and before the next scene is built.
  virtual void SceneUnloaded() {}
  // Order among systems: lower runs first in every step.
  virtual int Order() const { return 0; }
};

}  // namespace eng
