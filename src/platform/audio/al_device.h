#pragma once
// The OpenAL output: one device and context, a buffer per clip and a fixed
// pool of device voices (OpenAL sources) lent to playing sounds.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math/math.h"

namespace eng {

class AudioClip;

class AlDevice {
 public:
  // Opens the default device, or returns null (with a log line) when none.
  static std::unique_ptr<AlDevice> Open();
  ~AlDevice();

  // Everything a device voice needs for one frame. Position is in listener
  // space (x right, y up, z forward), already scaled for spatial blend.
  struct VoiceParams {
    float gain = 1, pitch = 1;
    Vector3 position{0, 0, 0};
  };

  // A free voice playing clip from offset seconds, or -1 when all are busy.
  int Start(const AudioClip& clip, double offset, bool loop, const VoiceParams& p);
  void Update(int voice, bool loop, bool paused, const VoiceParams& p);
  void Release(int voice);
  void SetMasterGain(float gain);
  int freeVoices() const { return static_cast<int>(free_.size()); }

  static constexpr int kVoices = 48;

 private:
  AlDevice() = default;
  unsigned BufferFor(const AudioClip& clip);

  void* device_ = nullptr;
  void* context_ = nullptr;
  std::vector<unsigned> voices_;
  std::vector<int> free_;
  std::vector<bool> paused_;
  // Keyed by clip; the sample pointer and count tell a reused address apart.
  struct Buffer {
    const void* data;
    size_t count;
    unsigned id;
  };
  std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace eng
