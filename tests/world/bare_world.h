#pragma once
// A bare headless engine for the world's components, stepped at a fixed
// clock of one physics step a frame: every class-wide value at its start, no
// sound device, a seeded random state and an in-memory store. The tests
// build on it only what they need.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/core/core_fixture.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"

class BareWorldTest : public CoreTest {
 protected:
  static constexpr float kDt = 0.02f;  // one physics step per frame

  explicit BareWorldTest(uint32_t seed = 12345) : seed_(seed) {}

  void SetUp() override {
    eng::AudioSystem::SetHeadless(true);
    eng::Prefs::OpenInMemory();
    CoreTest::SetUp();
    eng::Random::InitState(seed_);
  }
  void TearDown() override {
    CoreTest::TearDown();
    eng::Prefs::Close();
  }
  // A new world on the same store.
  void Restart() {
    engine.reset();
    eng::ClassValues::ResetAll();
    engine = std::make_unique<eng::Engine>();
  }
  // These step at kDt, where the core's Frames steps at the engine's own.
  void Frames(int n) { engine->RunFrames(n, kDt); }
  void Seconds(double s) { engine->RunSeconds(s, kDt); }

 private:
  uint32_t seed_;
};
