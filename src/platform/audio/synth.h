#pragma once
// Small building blocks for synthesising the game's sounds: a repeatable
// noise source, filters, envelopes and finishing steps (normalise, fade,
// seamless loop). Buffers are floats in -1..1 at kRate samples per second.
#include <cstdint>
#include <vector>

namespace eng::synth {

inline constexpr int kRate = 44100;
inline constexpr float kTau = 6.28318530718f;

using Buffer = std::vector<float>;

inline int Samples(float seconds) { return static_cast<int>(seconds * kRate + 0.5f); }

// White noise in -1..1 from a fixed seed (every run makes the same sounds).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next();
  // Uniform in lo..hi.
  float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

 private:
  uint32_t state_;
};

// One-pole low-pass at cutoff Hz.
class LowPass {
 public:
  explicit LowPass(float cutoff) { SetCutoff(cutoff); }
  void SetCutoff(float cutoff);
  float Process(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_ = 1, y_ = 0;
};

// One-pole high-pass at cutoff Hz.
class HighPass {
 public:
  explicit HighPass(float cutoff) : lp_(cutoff) {}
  void SetCutoff(float cutoff) { lp_.SetCutoff(cutoff); }
  float Process(float x) { return x - lp_.Process(x); }

 private:
  LowPass lp_;
};

// Resonant band-pass (biquad, constant peak gain) at centre Hz with quality q.
class BandPass {
 public:
  BandPass(float centre, float q) { Set(centre, q); }
  void Set(float centre, float q);
  float Process(float x);

 private:
  float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack then exponential decay: 0 → 1 over attack seconds, then e^(-t/decay).
float AttackDecay(float t, float attack, float decay);

// Scales so the largest magnitude is peak.
void Normalize(Buffer& b, float peak);
// Linear fades at both ends (seconds); keeps one-shot clips click-free.
void FadeEdges(Buffer& b, float fadeIn, float fadeOut);
// Makes b loop without a seam: b holds the loop plus `overlap` extra samples
// at its end, which are cross-faded over the start and then cut off.
void CloseLoop(Buffer& b, int overlap);
// Adds src into dst from sample offset on, scaled by gain.
void Mix(Buffer& dst, const Buffer& src, int offset, float gain);

// Sets every sample of b to sample(t), t its time in seconds, in order.
template <class F>
void Render(Buffer& b, F&& sample) {
  for (int i = 0; i < static_cast<int>(b.size()); ++i) b[i] = sample(static_cast<float>(i) / kRate);
}
// The last steps of a one-shot clip: FadeEdges, then Normalize to peak.
Buffer Finished(Buffer b, float fadeIn, float fadeOut, float peak);
// The last steps of a loop: CloseLoop, then Normalize to peak.
Buffer Looped(Buffer b, int overlap, float peak);

}  // namespace eng::synth
