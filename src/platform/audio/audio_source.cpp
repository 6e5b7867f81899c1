/*
 * Keeps the play state of one main clip and a fixed set of one-shots, without touching the sound
 * device. Starting and stopping go through StartVoice and StopVoice, which keep the count of
 * active voices that isPlaying relies on. Advance then moves the positions on and ends voices that
 * run out.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace eng {

namespace {
uint64_t g_oneShotOrder = 0;
}

void AudioSource::Awake() {
  system_ = &Engine::Get().System<AudioSystem>();
  system_->Register(this);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // A 2D source that goes lets its one-shots finish.
  if (IsDestroyRequested() && spatialBlend == 0 && !paused_ && !mute && Engine::Exists())
    if (auto* audio = Engine::Get().FindSystem<AudioSystem>())
      for (Voice& v : oneShots_) audio->KeepPlaying(v, volume * v.volumeScale, pitch);
  Stop();
}

void AudioSource::OnDestroy() {
  if (system_) system_->Unregister(this);
  system_ = nullptr;
}

// Reusing an active voice leaves the count alone, as it is already included. The new serial marks
// a restart even when the clip is the same. Callers set hold afterwards, which keeps the clip
// alive.
void AudioSource::StartVoice(Voice& v, const AudioClip* c, float volumeScale) {
  if (!v.active()) ++activeVoices_;
  v.clip = c;
  v.position = 0;
  v.volumeScale = volumeScale;
  v.fresh = true;
  ++v.serial;
  if (system_) system_->Sounds(this);
}

void AudioSource::StopVoice(Voice& v) {
  if (v.active()) --activeVoices_;
  v.clip = nullptr;
  v.hold.reset();
  v.position = 0;
}

void AudioSource::Play() {
  // Only a pause of this same clip resumes; with another clip assigned, playback starts from 0.
  if (paused_ && main_.active() && main_.clip == clip.get()) {
    UnPause();
    return;
  }
  paused_ = false;
  if (!clip || clip->samples.empty()) {
    StopVoice(main_);
    return;
  }
  StartVoice(main_, clip.get(), 1.0f);
  main_.hold = clip;
}

void AudioSource::Stop() {
  paused_ = false;
  StopVoice(main_);
  for (Voice& v : oneShots_) StopVoice(v);
}

void AudioSource::Pause() {
  if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
  if (!c || c->samples.empty()) return;
  Voice* slot = &oneShots_[0];
  for (Voice& v : oneShots_) {
    if (!v.active()) {
      slot = &v;
      break;
    }
    // With no free slot, the lowest startOrder is replaced: of orders 7, 5 and 9, the one with 5.
    if (v.startOrder < slot->startOrder) slot = &v;
  }
  StartVoice(*slot, c.get(), volumeScale);
  slot->hold = std::move(c);
  slot->startOrder = ++g_oneShotOrder;
}

int AudioSource::activeOneShots() const { return activeVoices_ - (main_.active() ? 1 : 0); }

void AudioSource::SetTime(float seconds) {
  if (!clip) return;
  // A Play that starts the clip afresh resets the position, so seek after it, not before.
  main_.position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip->length()));
  ++main_.serial;  // the device voice seeks to the new place
}

float AudioSource::DistanceGain(float distance) const {
  float lo = std::max(minDistance, 0.0001f);
  // Raising the far limit to at least the near one keeps the clamps below valid. With distances 2
  // and 10, logarithmic gives 0.5 at 4 and 0.2 from 10 on; linear gives 0.75 at 4; custom gives
  // 0.25 at 5.
  float hi = std::max(maxDistance, lo);
  switch (rolloffMode) {
    case AudioRolloffMode::Logarithmic:
      return lo / std::clamp(distance, lo, hi);
    case AudioRolloffMode::Linear:
      if (hi <= lo) return distance <= lo ? 1.0f : 0.0f;
      return 1.0f - (std::clamp(distance, lo, hi) - lo) / (hi - lo);
    case AudioRolloffMode::Custom: {
      float t = std::clamp(distance / hi, 0.0f, 1.0f);
      return (1.0f - t) * (1.0f - t);
    }
  }
  return 1.0f;
}

void AudioSource::Advance(float dt) {
  // Swapping the clip of a playing source stops the old one.
  if (main_.active() && main_.clip != clip.get()) {
    StopVoice(main_);
    if (!isPlaying()) paused_ = false;
  }
  if (paused_ || activeVoices_ == 0) return;
  // A negative pitch counts as 0: the position stands still.
  double step = static_cast<double>(dt) * std::max(pitch, 0.0f);
  auto advance = [this, step](Voice& v, bool looping) {
    if (!v.active()) return;
    // The first step after a start only clears the flag, so the sound is heard from position 0.
    if (v.fresh) {
      v.fresh = false;
      return;
    }
    v.position += step;
    double len = v.clip->length();
    if (v.position < len) return;
    if (looping && len > 0)
      v.position = std::fmod(v.position, len);
    else
      StopVoice(v);
  };
  advance(main_, loop);
  if (activeOneShots() > 0)
    for (Voice& v : oneShots_) advance(v, false);
}

}  // namespace eng
