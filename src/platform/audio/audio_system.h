#pragma once
// Keeps every AudioSource's play state each frame and, when a sound device
// is open, plays them through OpenAL relative to the active listener.
// The device has a fixed number of voices: each frame the loudest playing
// sounds get them; muted ones and positional ones beyond their max distance
// get none. Only sources with a voice started are looked at closely (a short
// list kept in registration order); the silent rest only note where they
// are, for the speed of a sound they start.
// With no device (headless runs, servers, or none found) the game runs
// silently and the state stays the same.
#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/engine_system.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/spatial_mix.h"
#include "platform/core/math/math.h"

namespace eng {

class AudioSource;
class AudioListener;
class AlDevice;

class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // Never open a sound device (tests, servers). Set before the first use of
  // the system; the environment variable ZELVAR_NO_AUDIO=1 does the same.
  static void SetHeadless(bool headless);
  static bool IsHeadless();
  // Focus lost: play positions hold and nothing is heard until unpaused.
  static void SetPaused(bool paused);
  static bool IsPaused();

  bool hasDevice() const { return device_ != nullptr; }
  const std::vector<AudioSource*>& sources() const { return sources_; }
  AudioListener* activeListener() const;

  void Render() override;
  // The device's voice pool.
  static constexpr int kVoices = 48;
  int Order() const override { return 100; }

  // A one-shot of a 2D source that goes while it sounds (a click on a button
  // that loads the next scene): it plays on to its end, unmoved.
  void KeepPlaying(AudioSource::Voice& voice, float gain, float pitch);
  int lingeringVoices() const { return int(lingering_.size()); }

  // For sources and listeners.
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);
  void Register(AudioListener* l);
  void Unregister(AudioListener* l);
  // A registered source started a voice: it is listed until it falls silent.
  void Sounds(AudioSource* s);
  int soundingSources() const { return int(sounding_.size()); }

 private:
  ListenerPose ListenerNow(float dt);
  void AssignVoices(const ListenerPose& pose, float dt);
  void SyncDevice();
  void AdvanceLingering(float dt);
  void DropSilent();

  struct Lingering {
    AudioSource::Voice voice;
    float gain, pitch;
  };
  std::vector<Lingering> lingering_;

  struct Candidate {
    AudioSource* source;
    AudioSource::Voice* voice;
    float loudness;
  };
  std::vector<Candidate> candidates_;
  std::vector<VoiceMix> mixes_;  // per sounding source, this frame

  std::vector<AudioSource*> sources_;
  std::vector<AudioSource*> sounding_;  // in registration order
  uint64_t registrations_ = 0;
  std::vector<AudioListener*> listeners_;
  std::unique_ptr<AlDevice> device_;
  Vector3 lastListenerPosition_{0, 0, 0};
  bool hasListenerPosition_ = false;
};

}  // namespace eng
