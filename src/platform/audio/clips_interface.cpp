// Interface sounds: button click, coin, notification chime, the garage's
// purchase, install and spray-paint sounds and the found-part ring.
#include <cmath>
#include <utility>

#include "platform/audio/clip_recipes.h"

namespace eng::recipes {

using namespace synth;

namespace {
// A struck bell-like note: partials with their own decays, added at offset.
void Bell(Buffer& b, float start, float freq, float decay, float gain) {
  const float ratios[] = {1.0f, 2.0f, 2.76f, 5.4f};
  const float amps[] = {1.0f, 0.45f, 0.3f, 0.12f};
  int from = Samples(start);
  for (int i = from; i < static_cast<int>(b.size()); ++i) {
    float t = static_cast<float>(i - from) / kRate;
    float s = 0;
    for (int k = 0; k < 4; ++k) s += amps[k] * std::sin(kTau * freq * ratios[k] * t) * std::exp(-t * (1 + k) / decay);
    b[i] += s * gain * AttackDecay(t, 0.002f, 1e6f);
  }
}
}  // namespace

// A short, dry tick.
Buffer Click() {
  Buffer b(Samples(0.045f));
  Noise noise(61);
  HighPass bright(2500);
  Render(b, [&](float t) {
    return std::sin(kTau * 1800.0f * t) * AttackDecay(t, 0.0005f, 0.008f) +
           bright.Process(noise.Next()) * AttackDecay(t, 0.0003f, 0.003f) * 0.6f;
  });
  return Finished(std::move(b), 0.0003f, 0.01f, 0.7f);
}

// Two quick bright rings (B5 then E6).
Buffer Coin() {
  Buffer b(Samples(0.65f));
  Bell(b, 0.0f, 987.8f, 0.12f, 0.6f);
  Bell(b, 0.075f, 1318.5f, 0.35f, 1.0f);
  return Finished(std::move(b), 0.0f, 0.05f, 0.75f);
}

// A soft rising two-note chime (E5 then A5).
Buffer Notify() {
  Buffer b(Samples(0.9f));
  Bell(b, 0.0f, 659.3f, 0.35f, 0.8f);
  Bell(b, 0.14f, 880.0f, 0.5f, 1.0f);
  LowPass soft(4000);
  for (float& x : b) x = soft.Process(x);
  return Finished(std::move(b), 0.0f, 0.08f, 0.7f);
}

// A cash-register "ka-ching": a short rattle, then a bright two-bell chord.
Buffer Purchase() {
  Buffer b(Samples(0.8f));
  Noise noise(17);
  BandPass rattle(3000, 1.5f);
  for (int i = 0; i < Samples(0.09f); ++i) {
    float t = static_cast<float>(i) / kRate;
    b[i] = rattle.Process(noise.Next()) * AttackDecay(t, 0.001f, 0.03f) * 0.8f;
  }
  Bell(b, 0.08f, 1567.98f, 0.25f, 0.7f);
  Bell(b, 0.08f, 2093.0f, 0.3f, 0.6f);
  return Finished(std::move(b), 0.0f, 0.06f, 0.75f);
}

// A ratchet: quick metallic ticks winding down, as a wheel nut is done up.
Buffer Install() {
  Buffer b(Samples(0.5f));
  Noise noise(29);
  HighPass bright(1800);
  for (int k = 0; k < 7; ++k) {
    const float start = 0.045f * static_cast<float>(k) * (1 + 0.08f * static_cast<float>(k));
    const int from = Samples(start);
    for (int i = from; i < static_cast<int>(b.size()) && i < from + Samples(0.03f); ++i) {
      float t = static_cast<float>(i - from) / kRate;
      b[i] += (std::sin(kTau * 2400.0f * t) * 0.5f + bright.Process(noise.Next())) * AttackDecay(t, 0.0005f, 0.006f);
    }
  }
  return Finished(std::move(b), 0.0f, 0.03f, 0.7f);
}

// A spray can: a hiss that swells and fades, with the rattle of the ball first.
Buffer SprayPaint() {
  Buffer b(Samples(1.1f));
  Noise noise(43);
  HighPass hiss(4000);
  Render(b, [&](float t) {
    const float swell = t < 0.25f ? 0.0f : std::sin(kTau * 0.5f * (t - 0.25f) / 0.85f);
    float s = hiss.Process(noise.Next()) * swell * 0.7f;
    if (t < 0.22f) s += std::sin(kTau * 900.0f * t) * AttackDecay(std::fmod(t, 0.055f), 0.0005f, 0.006f) * 0.6f;
    return s;
  });
  return Finished(std::move(b), 0.002f, 0.05f, 0.6f);
}

// The found-part ring: a rising sparkle of three bells.
Buffer Ring() {
  Buffer b(Samples(1.0f));
  Bell(b, 0.0f, 1046.5f, 0.3f, 0.6f);
  Bell(b, 0.07f, 1318.5f, 0.3f, 0.7f);
  Bell(b, 0.14f, 1568.0f, 0.45f, 1.0f);
  return Finished(std::move(b), 0.0f, 0.08f, 0.75f);
}

// A door-bell chime for a new home: a warm rising arpeggio (C5 E5 G5) that
// settles on the octave (C6), over a soft low C.
Buffer BuyHouse() {
  Buffer b(Samples(1.6f));
  Bell(b, 0.0f, 261.6f, 0.9f, 0.35f);
  Bell(b, 0.0f, 523.3f, 0.35f, 0.8f);
  Bell(b, 0.12f, 659.3f, 0.35f, 0.8f);
  Bell(b, 0.24f, 784.0f, 0.4f, 0.85f);
  Bell(b, 0.38f, 1046.5f, 0.8f, 1.0f);
  LowPass soft(5000);
  for (float& x : b) x = soft.Process(x);
  return Finished(std::move(b), 0.0f, 0.12f, 0.75f);
}

}  // namespace eng::recipes
