/*
 * Generates and shapes sample buffers. The noise and filters carry state from one sample to the
 * next, so samples must be fed in order, while the finishing steps work on whole buffers. Both
 * finishers normalise last, because fades and cross-fades can change the peak.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

float Noise::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dividing by 2^31 maps the state to 0..2 before the shift to -1..1; a state of 0x80000000 gives
  // 0.
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void LowPass::SetCutoff(float cutoff) {
  a_ = 1.0f - std::exp(-kTau * std::max(cutoff, 1.0f) / kRate);
}

void BandPass::Set(float centre, float q) {
  float w = kTau * std::clamp(centre, 10.0f, kRate * 0.45f) / kRate;
  float alpha = std::sin(w) / (2.0f * std::max(q, 0.1f));
  float a0 = 1.0f + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2.0f * std::cos(w) / a0;
  a2_ = (1.0f - alpha) / a0;
}

float BandPass::Process(float x) {
  float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

float AttackDecay(float t, float attack, float decay) {
  if (t < 0) return 0;
  // With attack 0 no t gets past this test, so nothing is divided by zero.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

void Normalize(Buffer& b, float peak) {
  float m = 0;
  for (float x : b) m = std::max(m, std::fabs(x));
  if (m <= 0) return;
  float g = peak / m;
  for (float& x : b) x *= g;
}

void FadeEdges(Buffer& b, float fadeIn, float fadeOut) {
  int n = static_cast<int>(b.size());
  int in = std::min(Samples(fadeIn), n), out = std::min(Samples(fadeOut), n);
  for (int i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
  for (int i = 0; i < out; ++i) b[n - 1 - i] *= static_cast<float>(i) / out;
}

Buffer Finished(Buffer b, float fadeIn, float fadeOut, float peak) {
  FadeEdges(b, fadeIn, fadeOut);
  Normalize(b, peak);
  return b;
}

Buffer Looped(Buffer b, int overlap, float peak) {
  CloseLoop(b, overlap);
  Normalize(b, peak);
  return b;
}

void CloseLoop(Buffer& b, int overlap) {
  // With 1000 samples and overlap 100 the loop is 900 long: b[0] becomes b[900], the sample that
  // follows b[899]. The overlap must not exceed the buffer's size.
  int loop = static_cast<int>(b.size()) - overlap;
  for (int i = 0; i < overlap; ++i) {
    // Linear cross-fade: the tail carries on from the loop's end and hands
    // over to the start; parts that already repeat stay exactly the same.
    float t = static_cast<float>(i) / overlap;
    b[i] = b[i] * t + b[loop + i] * (1.0f - t);
  }
  b.resize(loop);
}

void Mix(Buffer& dst, const Buffer& src, int offset, float gain) {
  // Samples that would fall past the end of dst are dropped; dst never grows.
  for (size_t i = 0; i < src.size() && offset + i < dst.size(); ++i) dst[offset + i] += src[i] * gain;
}

}  // namespace eng::synth
