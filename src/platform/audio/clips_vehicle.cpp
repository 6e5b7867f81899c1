// Car sounds: engine, horn, crash, tyres, nitro.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/clip_recipes.h"

namespace eng::recipes {

using namespace synth;

namespace {
float Frac(float x) { return x - std::floor(x); }
}  // namespace

// A four-stroke engine at mid revs. Every tonal part is a whole number of
// hertz, so the 1 s loop repeats exactly; only the combustion noise needs the
// cross-fade. Played faster or slower (source pitch) it sounds like revs.
Buffer EngineLoop() {
  const int loop = kRate, overlap = Samples(0.05f);
  const float firing = 60.0f;  // combustions per second at pitch 1
  Buffer b(loop + overlap);
  Noise noise(11);
  float phase[16];
  for (float& p : phase) p = noise.Range(0, kTau);
  BandPass body(190, 1.5f);
  LowPass tone(2200);
  Render(b, [&](float t) {
    float s = 0;
    // Harmonics of half the firing rate: the odd ones are the uneven
    // cylinders that give an engine its lumpy sound.
    for (int k = 1; k <= 16; ++k) {
      float amp = 1.0f / std::pow(static_cast<float>(k), 0.85f) * (k % 2 ? 0.35f : 1.0f);
      s += amp * std::sin(kTau * firing * 0.5f * k * t + phase[k - 1]);
    }
    float pulse = std::exp(-Frac(t * firing) * 7.0f);
    s += body.Process(noise.Next() * pulse) * 1.6f;
    return tone.Process(std::tanh(s * 0.9f));
  });
  return Looped(std::move(b), overlap, 0.7f);
}

// Two horn tones a minor third apart, bright and a little buzzy.
Buffer Horn() {
  Buffer b(Samples(0.75f));
  BandPass horn(2000, 0.8f);
  LowPass soft(5000);
  Render(b, [&](float t) {
    float s = 0;
    for (float f : {415.0f, 495.0f})
      for (int k = 1; k <= 10; ++k) s += std::sin(kTau * f * k * t) / k;
    s = std::tanh(s * 0.8f);
    return soft.Process(s * 0.6f + horn.Process(s) * 0.8f);
  });
  return Finished(std::move(b), 0.012f, 0.06f, 0.8f);
}

// A thump, crunching metal with ringing panels, and glass bits falling.
Buffer Crash() {
  Buffer b(Samples(1.3f));
  Noise noise(23);
  LowPass crunchTone(3000);
  BandPass glass(5200, 3.0f);
  const float metal[] = {420, 1130, 1870, 2650, 3390, 4210};
  float grain = 0;
  Render(b, [&](float t) {
    float thump = std::sin(kTau * 55.0f * t * (1.0f - 0.3f * t)) * AttackDecay(t, 0.002f, 0.12f);
    float n = noise.Next();
    // Crackle: the crunch comes in random grains, thinning out.
    if (noise.Next() > 0.996f) grain = 1.0f;
    grain *= 0.9993f;
    float crunch = crunchTone.Process(n) * (0.35f + grain) * AttackDecay(t, 0.003f, 0.25f);
    float ring = 0;
    for (int k = 0; k < 6; ++k) ring += std::sin(kTau * metal[k] * t) * std::exp(-t / (0.08f + 0.04f * k));
    float shards = (t > 0.12f && noise.Next() > 0.9985f) ? 1.0f : 0.0f;
    return thump * 1.2f + crunch * 1.4f + ring * 0.12f + glass.Process(shards * 6.0f) * std::exp(-t / 0.6f);
  });
  return Finished(std::move(b), 0.001f, 0.1f, 0.9f);
}

// Tyre squeal: a wandering tone over rubber hiss. 1.5 s loop; the tone's
// wander completes whole cycles, so it repeats exactly.
Buffer Skid() {
  const float len = 1.5f;
  const int loop = Samples(len), overlap = Samples(0.08f);
  Buffer b(loop + overlap);
  Noise noise(37);
  BandPass hiss(1600, 1.2f);
  Render(b, [&](float t) {
    // f(t) = 820 + 35 sin(2π·2t/len); its phase integral stays periodic.
    float ph = 820.0f * t - 35.0f * len / (kTau * 2.0f) * std::cos(kTau * 2.0f * t / len);
    float squeal = std::sin(kTau * ph) + 0.3f * std::sin(kTau * 2 * ph) + 0.12f * std::sin(kTau * 3 * ph);
    float flutter = 0.7f + 0.3f * std::sin(kTau * 6.0f * t / len);
    float grip = 0.6f + 0.25f * std::sin(kTau * 5.0f * t / len) + 0.1f * std::sin(kTau * 11.0f * t / len + 2.0f);
    return squeal * flutter * 0.5f + hiss.Process(noise.Next()) * grip * 1.2f;
  });
  return Looped(std::move(b), overlap, 0.75f);
}

// Rolling on asphalt: low road rumble and a faint tread hum. 2 s loop.
Buffer RollStreet() {
  const int loop = Samples(2.0f), overlap = Samples(0.1f);
  Buffer b(loop + overlap);
  Noise noise(41);
  LowPass road(320), road2(320);
  BandPass rumble(110, 1.0f);
  Render(b, [&](float t) {
    float n = noise.Next();
    float hum = std::sin(kTau * 40.0f * t) * 0.15f + std::sin(kTau * 80.0f * t) * 0.07f;
    return road2.Process(road.Process(n)) * 3.0f + rumble.Process(n) * 0.8f + hum;
  });
  return Looped(std::move(b), overlap, 0.7f);
}

// Rolling on grass and dirt: rustle and small crackles over a soft rumble.
Buffer RollGrass() {
  const int loop = Samples(2.0f), overlap = Samples(0.1f);
  Buffer b(loop + overlap);
  Noise noise(43);
  BandPass rustle(2500, 0.7f), crackle(3200, 2.0f);
  LowPass soil(200);
  float grain = 0;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    float n = noise.Next();
    if (noise.Next() > 0.997f) grain = noise.Range(0.5f, 1.0f);
    grain *= 0.996f;
    b[i] = rustle.Process(n) * 0.5f + crackle.Process(noise.Next() * grain) * 2.5f + soil.Process(n) * 2.0f;
  }
  return Looped(std::move(b), overlap, 0.7f);
}

// A rushing burst as long as the nitro's effect: a low whump, hiss that
// sweeps up, then a fluttering roar held until the fade at the end.
Buffer Nitro() {
  const float len = 4.6f, fade = 4.1f;
  Buffer b(Samples(len));
  Noise noise(53);
  BandPass sweep(600, 1.4f);
  HighPass air(400);
  LowPass roar(300);
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    float t = static_cast<float>(i) / kRate;
    float centre = t < 0.4f ? 600.0f + (2600.0f - 600.0f) * (t / 0.4f) : 2600.0f + 200.0f * std::sin(kTau * 9.0f * t);
    if (i % 32 == 0) sweep.Set(centre, 1.4f);
    float n = noise.Next();
    float hold = 0.75f + 0.25f * std::exp(-t / 0.6f);  // the first rush settles into a steady blast
    float env = std::min(t / 0.03f, 1.0f) * hold * (t > fade ? 1.0f - (t - fade) / (len - fade) : 1.0f);
    float whump = std::sin(kTau * 80.0f * t) * AttackDecay(t, 0.005f, 0.15f);
    b[i] = (sweep.Process(n) * 1.5f + air.Process(n) * 0.25f + roar.Process(n) * 1.2f) * env + whump * 0.8f;
  }
  return Finished(std::move(b), 0.005f, 0.05f, 0.85f);
}

}  // namespace eng::recipes
