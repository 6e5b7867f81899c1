/*
 * Turns float samples into 16-bit clips and writes clips out as WAV files, byte by byte so that
 * the result does not depend on the machine's byte order.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, int sampleRate, const std::vector<float>& pcm,
                                                 bool seamlessLoop) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->seamlessLoop = seamlessLoop;
  clip->samples.resize(pcm.size());
  // Scaling by 32767 keeps both ends in range: -1 gives -32767, 0.5 gives 16384, and 3 is clamped
  // to 32767.
  for (size_t i = 0; i < pcm.size(); ++i)
    clip->samples[i] = static_cast<int16_t>(std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * 32767.0f));
  return clip;
}

namespace {
// Lowest byte first, as WAV requires: 0x1234 in 2 bytes is written as 34 12.
void Put(std::FILE* f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), f);
}
}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  uint32_t data = static_cast<uint32_t>(clip.samples.size() * 2);
  std::fputs("RIFF", f);
  // The size counts what follows this field: 4 + 24 + 8 header bytes, then the samples.
  Put(f, 36 + data, 4);
  std::fputs("WAVEfmt ", f);
  Put(f, 16, 4);
  Put(f, 1, 2);  // PCM
  Put(f, 1, 2);  // mono
  Put(f, static_cast<uint32_t>(clip.sampleRate), 4);
  Put(f, static_cast<uint32_t>(clip.sampleRate) * 2, 4);
  Put(f, 2, 2);
  Put(f, 16, 2);
  std::fputs("data", f);
  Put(f, data, 4);
  for (int16_t s : clip.samples) Put(f, static_cast<uint16_t>(s), 2);
  bool ok = std::ferror(f) == 0;
  // fclose flushes buffered data and can fail itself, so both results count.
  return std::fclose(f) == 0 && ok;
}

}  // namespace eng
