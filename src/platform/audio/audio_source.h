#pragma once
// A sound emitter on an object. The play state (playing, paused, play
// position, one-shots) is kept by the engine every frame whether or not a
// sound device is open, so a game without sound behaves the same.
//
// Play position advances with game time multiplied by pitch. A non-looping
// clip stops at its end; a looping clip wraps. isPlaying() is true while the
// main clip or any one-shot is sounding. Changing `clip` while it plays stops
// the main clip. Disabling the source stops it; playOnAwake plays it on enable.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math/math.h"

namespace eng {

class AudioSystem;

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1, pitch = 1;
  bool loop = false, mute = false, playOnAwake = false;
  // 0 = heard the same everywhere (2D), 1 = fully positional (3D).
  float spatialBlend = 0, minDistance = 1, maxDistance = 500, dopplerLevel = 1;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

  // Starts the clip from the beginning; resumes it when paused.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Holds the clip and the one-shots where they are; Play or UnPause resumes.
  void Pause();
  void UnPause();
  // Plays c once on top of whatever plays (several may overlap). When all
  // slots are busy the oldest one-shot gives way.
  void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);

  bool isPlaying() const { return activeVoices_ > 0; }
  bool isPaused() const { return paused_; }
  // Play position of the main clip in seconds.
  float time() const { return static_cast<float>(main_.position); }
  void SetTime(float seconds);
  int activeOneShots() const;

  // Gain from distance alone (0..1) at `distance` metres, for this source's
  // roll-off settings (before spatialBlend). Logarithmic: minDistance /
  // distance, held from maxDistance on. Linear: 1 at minDistance down to 0 at
  // maxDistance. Custom: (1 - distance / maxDistance)^2, a soft fade to 0.
  float DistanceGain(float distance) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static constexpr int kMaxOneShots = 8;

  // One playing sound of the source: the main clip or a one-shot.
  struct Voice {
    const AudioClip* clip = nullptr;  // what is playing (null = idle)
    std::shared_ptr<AudioClip> hold;  // keeps the playing clip alive
    double position = 0;              // seconds into the clip
    float volumeScale = 1;
    uint32_t serial = 0;              // bumped at every (re)start
    uint64_t startOrder = 0;          // which one-shot is oldest
    bool fresh = false;               // started this frame: no advance yet
    int device = -1;                  // device voice, or -1
    bool heard = false;               // among the loudest: holds a device voice
    uint32_t deviceSerial = 0;        // serial the device voice plays
    bool active() const { return clip != nullptr; }
  };

  // For the audio system: advance play state by dt seconds of game time.
  void Advance(float dt);
  Voice& mainVoice() { return main_; }
  std::array<Voice, kMaxOneShots>& oneShots() { return oneShots_; }
  // Velocity worked out from movement between frames (Doppler).
  Vector3 lastPosition{0, 0, 0};
  bool hasLastPosition = false;
  // Where the audio system lists it: its place among the registered sources,
  // and whether it is on the short list of those with a voice started.
  uint64_t registrationOrder = 0;
  bool sounding = false;
  bool anyHeard = false;  // some voice holds heard from the last choice

 private:
  void StartVoice(Voice& v, const AudioClip* c, float volumeScale);
  void StopVoice(Voice& v);

  Voice main_;
  std::array<Voice, kMaxOneShots> oneShots_;
  bool paused_ = false;
  int activeVoices_ = 0;  // the main clip's and the one-shots' together
  AudioSystem* system_ = nullptr;  // set while registered
};

}  // namespace eng
