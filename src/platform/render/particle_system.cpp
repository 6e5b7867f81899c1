/*
 * Simulates particles and keeps a list of the enabled systems, which all() hands out. Awake gives
 * each system its own random seed and may start it. Update first ages and moves the living
 * particles, then spawns new ones, so a new particle first moves on the next frame. Stop ends only
 * the spawning; the ageing and moving go on.
 */
#include "platform/render/particle_system.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/registry.h"

namespace eng {
namespace {
Registry<ParticleSystem>& Systems() {
  static Registry<ParticleSystem> r;
  return r;
}
uint32_t nextSeed = 0x2545f491u;
constexpr float kGravity = 9.81f;
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::all() { return Systems().items(); }
void ParticleSystem::OnEnable() {
  Systems().Add(this);
  lastEmitterPos_ = transform().position();  // no jump for the way it moved while hidden
}
void ParticleSystem::OnDisable() { Systems().Remove(this); }

void ParticleSystem::Awake() {
  rng_ = nextSeed;
  nextSeed = nextSeed * 1664525u + 1013904223u;
  particles_.reserve(size_t(std::max(0, maxParticles)));
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0;
}

void ParticleSystem::Stop() {
  playing_ = false;
  // Drops the unspent fraction, so the next Play starts its count from zero.
  emitDebt_ = 0;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  if (particles_.size() >= size_t(std::max(0, maxParticles))) return;
  auto next = [this] {  // xorshift32, in 0..1
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float(1u << 24);
  };
  const float theta = next() * spread * Mathf::Deg2Rad;
  const float phi = next() * 2 * Mathf::PI;
  const Vector3 local{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
  const Transform& t = transform();
  const Vector3 dir = Quat::Rotate(t.rotation(), local);
  particles_.push_back({t.position(), dir * startSpeed * (0.8f + 0.4f * next()), 0.0f, lifetime, startSize});
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime;
  // Only particles carried with the emitter need its pose each frame (a car's
  // idle tyre dust does not).
  Vector3 carried{0, 0, 0};
  if (moveWithEmitter) {
    const Vector3 emitterPos = transform().position();
    carried = emitterPos - lastEmitterPos_;
    lastEmitterPos_ = emitterPos;
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, which is cheap but does not keep the order. The index
      // stays put so that the moved particle is updated too.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= gravity * kGravity * dt;
    p.position += p.velocity * dt + carried;
    ++i;
  }
  if (!playing_) return;
  playTime_ += dt;
  if (emissionEnabled) {
    // Carries fractions of a particle between frames: at rate 20 and 60 frames a second the debt
    // grows by a third, giving one particle about every third frame.
    emitDebt_ += rate * dt;
    while (emitDebt_ >= 1) {
      Spawn();
      emitDebt_ -= 1;
    }
  }
  if (!loop && playTime_ >= lifetime) Stop();
}

}  // namespace eng
