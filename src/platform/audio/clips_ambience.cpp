// Surroundings and voices: the sea, short cries.
#include <cmath>
#include <utility>

#include "platform/audio/clip_recipes.h"

namespace eng::recipes {

using namespace synth;

// Waves rolling in and washing out: three swells in an 8 s loop, a low roar
// with foam hiss that follows each swell.
Buffer Sea() {
  const float len = 8.0f;
  const int loop = Samples(len), overlap = Samples(0.5f);
  Buffer b(loop + overlap);
  Noise noise(113);
  LowPass roar(400), roar2(400);
  BandPass foam(3500, 0.6f);
  Render(b, [&](float t) {
    // Swells: whole cycles per loop, so the loudness repeats exactly.
    float swell = 0.5f + 0.5f * std::sin(kTau * 3.0f * t / len);
    float slow = 0.8f + 0.2f * std::sin(kTau * 1.0f * t / len + 1.0f);
    float wash = std::pow(swell, 3.0f);
    float n = noise.Next();
    return roar2.Process(roar.Process(n)) * (0.6f + 1.4f * swell) * slow * 2.5f + foam.Process(noise.Next()) * wash * 0.5f;
  });
  return Looped(std::move(b), overlap, 0.6f);
}

// A short human cry: a falling voiced tone through vowel formants.
Buffer Cry(uint32_t variant) {
  struct Voice {
    float from, to;      // pitch glide, Hz
    float f1, f2, f3;    // vowel formants, Hz
    float length;        // seconds
  };
  const Voice voices[] = {{330, 190, 800, 1200, 2800, 0.55f},   // "ah!"
                          {420, 260, 500, 900, 2600, 0.45f}};   // "oh!"
  const Voice& v = voices[variant % 2];
  Buffer b(Samples(v.length));
  Noise noise(127 + variant);
  BandPass f1(v.f1, 5), f2(v.f2, 7), f3(v.f3, 9);
  float phase = 0;
  Render(b, [&](float t) {
    float u = t / v.length;
    float pitch = v.from + (v.to - v.from) * u * u + 6.0f * std::sin(kTau * 5.5f * t);
    phase += pitch / kRate;
    phase -= std::floor(phase);
    // A glottal buzz: a sawtooth with a little breath noise.
    float source = (1.0f - 2.0f * phase) + noise.Next() * 0.15f;
    float s = f1.Process(source) + f2.Process(source) * 0.6f + f3.Process(source) * 0.25f;
    return s * AttackDecay(t, 0.03f, 1e6f) * std::pow(1.0f - u, 0.6f);
  });
  return Finished(std::move(b), 0.005f, 0.04f, 0.8f);
}

}  // namespace eng::recipes
