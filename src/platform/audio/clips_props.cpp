// Street props knocked over: a metal bin or sign, a wooden fence piece.
#include <cmath>
#include <utility>

#include "platform/audio/clip_recipes.h"

namespace eng::recipes {

using namespace synth;

namespace {
// One clank of a hollow metal body: inharmonic partials that ring out.
float Clank(float t, float gain) {
  if (t < 0) return 0;
  const float partials[] = {310, 745, 1290, 1985, 2870};
  float s = 0;
  for (int k = 0; k < 5; ++k) s += std::sin(kTau * partials[k] * t) * std::exp(-t / (0.45f - 0.07f * k)) / float(k + 1);
  return s * gain * AttackDecay(t, 0.0005f, 0.6f);
}
}  // namespace

// The hit, then the body bouncing twice and rolling off with a rattle.
Buffer CrashMetal() {
  Buffer b(Samples(1.2f));
  Noise noise(131);
  BandPass bang(2400, 1.2f), rattle(3800, 2.5f);
  Render(b, [&](float t) {
    float n = noise.Next();
    float hit = bang.Process(n) * AttackDecay(t, 0.0008f, 0.03f) * 2.5f;
    float body = Clank(t, 1.0f) + Clank(t - 0.23f, 0.45f) + Clank(t - 0.41f, 0.25f);
    float roll = t > 0.45f ? rattle.Process(noise.Next() > 0.993f ? 3.0f : 0.0f) * std::exp(-(t - 0.45f) / 0.25f) : 0;
    return hit + body * 0.6f + roll;
  });
  return Finished(std::move(b), 0.0005f, 0.08f, 0.85f);
}

// A board snapping: a dry crack, a dull thud, splinters crackling off, and
// the piece knocking on the ground.
Buffer CrashWood() {
  Buffer b(Samples(0.9f));
  Noise noise(137);
  BandPass crack(1700, 1.5f), knock(520, 5.0f);
  HighPass splinter(2500);
  float grain = 0;
  Render(b, [&](float t) {
    float n = noise.Next();
    float snap = crack.Process(n) * AttackDecay(t, 0.0005f, 0.025f) * 3.0f;
    float thud = std::sin(kTau * 105.0f * t) * AttackDecay(t, 0.002f, 0.09f);
    if (noise.Next() > 0.997f) grain = 1.0f;
    grain *= 0.995f;
    float crackle = splinter.Process(n) * grain * AttackDecay(t, 0.01f, 0.18f) * 0.8f;
    float fall = knock.Process(n * AttackDecay(t - 0.27f, 0.0005f, 0.01f)) * 5.0f;
    return snap + thud + crackle + (t > 0.27f ? fall : 0.0f);
  });
  return Finished(std::move(b), 0.0005f, 0.06f, 0.85f);
}

}  // namespace eng::recipes
