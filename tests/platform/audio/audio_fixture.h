#pragma once
// A headless engine (no sound device is ever opened) with helpers to make
// sources and clips of known lengths.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/core_fixture.h"

class AudioTest : public CoreTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    eng::AudioSystem::SetHeadless(true);
    CoreTest::SetUp();
  }

  // A clip of `seconds` of a quiet square wave at 44.1 kHz.
  static std::shared_ptr<eng::AudioClip> Clip(float seconds) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = "test";
    c->samples.resize(static_cast<size_t>(seconds * c->sampleRate));
    for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = (i / 50) % 2 ? 1000 : -1000;
    return c;
  }

  eng::AudioSource* Source(std::shared_ptr<eng::AudioClip> clip, bool loop = false) {
    auto* s = eng::GameObject::Create("speaker")->AddComponent<eng::AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }
};
