// Footsteps on three kinds of ground, and car doors.
#include <cmath>
#include <utility>

#include "platform/audio/clip_recipes.h"

namespace eng::recipes {

using namespace synth;

namespace {
// A damped body resonance: the low part of an impact.
float Thud(float t, float freq, float decay) { return std::sin(kTau * freq * t) * AttackDecay(t, 0.001f, decay); }

Buffer Finish(Buffer b, float peak) {
  return Finished(std::move(b), 0.0005f, 0.03f, peak);
}
}  // namespace

// Hard sole on stone or asphalt: a heel tap, then a lighter toe scuff.
Buffer StepStreet(uint32_t variant) {
  Buffer b(Samples(0.22f));
  Noise noise(71 + variant * 7);
  BandPass tap(2200.0f + 400.0f * variant, 1.5f);
  HighPass grit(1500);
  float toe = 0.045f + 0.015f * variant;
  Render(b, [&](float t) {
    float n = noise.Next();
    float heel = tap.Process(n) * AttackDecay(t, 0.0008f, 0.012f) * 2.0f + Thud(t, 95.0f + 10.0f * variant, 0.02f);
    float scuff = grit.Process(n) * AttackDecay(t - toe, 0.004f, 0.03f) * 0.35f;
    return heel + scuff;
  });
  return Finish(std::move(b), 0.6f);
}

// Foot in grass: a soft rustle with a few snapping stems.
Buffer StepGrass(uint32_t variant) {
  Buffer b(Samples(0.3f));
  Noise noise(83 + variant * 5);
  BandPass rustle(3400.0f - 500.0f * variant, 0.8f), stem(4500, 3.0f);
  LowPass soft(300);
  Render(b, [&](float t) {
    float n = noise.Next();
    float env = AttackDecay(t, 0.02f + 0.01f * variant, 0.06f);
    float snap = noise.Next() > 0.9975f ? 1.0f : 0.0f;
    return rustle.Process(n) * env * 1.5f + stem.Process(snap * 4.0f) * env + soft.Process(n) * env * 1.5f;
  });
  return Finish(std::move(b), 0.5f);
}

// Shoe on a wooden or tiled floor indoors: a hollow knock.
Buffer StepFloor(uint32_t variant) {
  Buffer b(Samples(0.2f));
  Noise noise(97 + variant * 3);
  BandPass knock(650.0f + 120.0f * variant, 4.0f);
  Render(b, [&](float t) {
    float n = noise.Next();
    return knock.Process(n * AttackDecay(t, 0.0005f, 0.006f)) * 6.0f + Thud(t, 140.0f + 15.0f * variant, 0.035f) +
           n * AttackDecay(t, 0.0003f, 0.002f) * 0.3f;
  });
  return Finish(std::move(b), 0.55f);
}

// The latch clicks, then the door swings out with a faint creak.
Buffer DoorOpen() {
  Buffer b(Samples(0.55f));
  Noise noise(101);
  BandPass latch(3000, 2.0f), creak(900, 6.0f);
  Render(b, [&](float t) {
    float n = noise.Next();
    float click = latch.Process(n) * (AttackDecay(t, 0.0005f, 0.01f) + AttackDecay(t - 0.05f, 0.0005f, 0.008f)) * 2.0f;
    float swing = t > 0.08f ? std::sin(kTau * 3.0f * (t - 0.08f)) : 0.0f;
    float hinge = creak.Process(n) * swing * swing * 0.6f * std::exp(-(t - 0.08f) / 0.3f);
    return click + hinge + Thud(t, 180.0f, 0.03f) * 0.3f;
  });
  return Finish(std::move(b), 0.7f);
}

// A heavy slam: a deep body thump with the latch catching.
Buffer DoorClose() {
  Buffer b(Samples(0.5f));
  Noise noise(103);
  BandPass latch(2600, 2.5f);
  LowPass air(900);
  Render(b, [&](float t) {
    float n = noise.Next();
    float body = Thud(t, 70.0f, 0.09f) + Thud(t, 150.0f, 0.05f) * 0.5f;
    float slap = air.Process(n) * AttackDecay(t, 0.001f, 0.04f) * 1.5f;
    float click = latch.Process(n) * AttackDecay(t - 0.012f, 0.0005f, 0.012f) * 1.5f;
    return body + slap + click;
  });
  return Finish(std::move(b), 0.85f);
}

}  // namespace eng::recipes
