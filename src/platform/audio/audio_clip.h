#pragma once
// A sound: mono 16-bit PCM at a sample rate. Clips are shared (std::shared_ptr)
// between the sources that play them and are never changed once made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;
  // True for clips made to repeat without a seam (engine, rolling tyres, sea).
  bool seamlessLoop = false;

  // Length in seconds.
  float length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }

  // Converts floats in -1..1 (clamped) to a new clip.
  static std::shared_ptr<AudioClip> FromFloats(std::string name, int sampleRate,
                                               const std::vector<float>& pcm, bool seamlessLoop = false);
};

// Writes a clip as a 16-bit mono WAV file (listening and offline checks).
bool WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace eng
