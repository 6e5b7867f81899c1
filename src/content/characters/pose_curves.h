#pragma once
// Small curves that procedural clips are built from; t is normalised time.
#include <cmath>

namespace content::curve {

inline constexpr float kTau = 6.28318530718f;

// 0 before a, 1 after b, smooth in between.
inline float Ease(float t, float a, float b) {
  if (t <= a) return 0;
  if (t >= b) return 1;
  float x = (t - a) / (b - a);
  return x * x * (3 - 2 * x);
}

// A smooth hump: 0 outside [a, b], 1 half way.
inline float Bump(float t, float a, float b) {
  if (t <= a || t >= b) return 0;
  return std::sin((t - a) / (b - a) * kTau * 0.5f);
}

// Rises over [a, b], holds, falls over [c, d].
inline float Hold(float t, float a, float b, float c, float d) {
  return Ease(t, a, b) * (1 - Ease(t, c, d));
}

inline float Wave(float t, float cycles, float phase = 0) {
  return std::sin((t * cycles + phase) * kTau);
}

inline float Mix(float a, float b, float w) { return a + (b - a) * w; }

}  // namespace content::curve
