// Particle emission, lifetime and the play state, stepped with a fixed clock.
#include "platform/render/particle_system.h"

#include "render_fixture.h"

namespace {
// Steps a particle system frame by frame and checks its particle count, play state and positions.
// Fountain() builds the emitter the tests share, and each test adjusts it before running frames.
// With 60 frames to the second, a rate of 60 emits about one particle a frame, and a lifetime of
// 0.5 s lasts 30 frames.
eng::ParticleSystem* Fountain(bool loop) {
  auto* go = eng::GameObject::Create("Fountain");
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->rate = 60;
  ps->lifetime = 0.5f;
  ps->startSpeed = 4;
  ps->gravity = 1;
  ps->loop = loop;
  return ps;
}
}  // namespace

TEST_F(RenderTest, ParticlesEmitAtRateAndDieAfterTheirLifetime) {
  auto* ps = Fountain(true);
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  engine->RunFrames(15);  // 0.25 s at 60 per second
  EXPECT_NEAR(int(ps->particles().size()), 15, 1);
  for (const auto& p : ps->particles()) EXPECT_GT(p.velocity.y, 0) << "thrown upward, still rising";

  engine->RunFrames(60);  // steady state: rate x lifetime alive
  EXPECT_NEAR(int(ps->particles().size()), 30, 1);

  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  // One frame more than a lifetime, so even the youngest particle has expired.
  engine->RunFrames(31);
  EXPECT_TRUE(ps->particles().empty()) << "stopped: the living finish, no new ones";

  ps->Play();
  ps->emissionEnabled = false;
  engine->RunFrames(10);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->particles().empty()) << "emission off";
  // A direct Emit() still works while emissionEnabled is off.
  ps->Emit(5);
  EXPECT_EQ(ps->particles().size(), 5u);
}

TEST_F(RenderTest, OneShotSystemStopsAfterItsDurationAndCapsItsCount) {
  auto* ps = Fountain(false);
  ps->maxParticles = 10;
  // Uncapped, 20 frames would give about 20 particles, none old enough to die, so only the cap
  // explains a count of 10.
  engine->RunFrames(20);
  EXPECT_EQ(ps->particles().size(), 10u) << "capped at maxParticles";
  engine->RunFrames(15);
  EXPECT_FALSE(ps->isPlaying()) << "one lifetime of emission, then stopped";
}

TEST_F(RenderTest, ParticlesCarriedByAMovingEmitterKeepTheirPlaceBehindIt) {
  for (bool carried : {false, true}) {
    auto* ps = Fountain(true);
    ps->gravity = 0;
    // With no spread nothing drifts sideways, so a change in x can only come from moving the
    // emitter.
    ps->spread = 0;
    ps->moveWithEmitter = carried;
    engine->RunFrames(10);
    const float before = ps->particles().front().position.x;
    ps->transform().SetPosition(ps->transform().position() + eng::Vector3{5, 0, 0});
    // Only 11 frames pass in all, less than a lifetime, so front() is still the same particle.
    engine->RunFrames(1);
    EXPECT_NEAR(ps->particles().front().position.x - before, carried ? 5.0f : 0.0f, 1e-4f) << carried;
    eng::Destroy(&ps->gameObject());
    engine->RunFrames(1);
  }
}
