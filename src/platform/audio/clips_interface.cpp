// Interface sounds: button click, coin, notification chime.
#include <cmath>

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
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    float t = static_cast<float>(i) / kRate;
    b[i] = std::sin(kTau * 1800.0f * t) * AttackDecay(t, 0.0005f, 0.008f) +
           bright.Process(noise.Next()) * AttackDecay(t, 0.0003f, 0.003f) * 0.6f;
  }
  FadeEdges(b, 0.0003f, 0.01f);
  Normalize(b, 0.7f);
  return b;
}

// Two quick bright rings (B5 then E6).
Buffer Coin() {
  Buffer b(Samples(0.65f));
  Bell(b, 0.0f, 987.8f, 0.12f, 0.6f);
  Bell(b, 0.075f, 1318.5f, 0.35f, 1.0f);
  FadeEdges(b, 0.0f, 0.05f);
  Normalize(b, 0.75f);
  return b;
}

// A soft rising two-note chime (E5 then A5).
Buffer Notify() {
  Buffer b(Samples(0.9f));
  Bell(b, 0.0f, 659.3f, 0.35f, 0.8f);
  Bell(b, 0.14f, 880.0f, 0.5f, 1.0f);
  LowPass soft(4000);
  for (float& x : b) x = soft.Process(x);
  FadeEdges(b, 0.0f, 0.08f);
  Normalize(b, 0.7f);
  return b;
}

}  // namespace eng::recipes
