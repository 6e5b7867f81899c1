#pragma once
// Particles drawn as camera-facing quads. Emits from the object's position
// in a cone of `spread` degrees around its up axis; each particle fades out
// over its lifetime.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/render/color.h"

namespace eng {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position, velocity;
    float age, lifetime, size;
  };

  bool emissionEnabled = true;
  Color startColor;
  float rate = 20;          // particles per second
  float lifetime = 1;       // seconds
  float startSpeed = 2;     // m/s
  float startSize = 0.3f;   // metres
  float gravity = 0;        // multiple of 9.81 m/s^2 downwards
  float spread = 15;        // degrees
  bool loop = true;         // false: emits for one lifetime, then stops
  bool playOnAwake = true;
  bool moveWithEmitter = false;  // living particles are carried along as the emitter moves (exhaust flames)
  int maxParticles = 1000;

  void Play();
  void Stop();              // stops emitting; living particles finish their life
  bool isPlaying() const { return playing_; }
  void Clear();
  // Emits count particles at once.
  void Emit(int count);

  const std::vector<Particle>& particles() const { return particles_; }

  // Every enabled particle system, in the order they were enabled.
  static const std::vector<ParticleSystem*>& all();

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Spawn();
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitDebt_ = 0;
  float playTime_ = 0;
  Vector3 lastEmitterPos_{0, 0, 0};
  uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace eng
