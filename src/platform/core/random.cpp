/*
 * Draws every number from one Mersenne Twister, built on first use with a fixed seed, so a run
 * that never calls InitState repeats the same sequence.
 */
#include "platform/core/random.h"

#include <random>

namespace eng::Random {
namespace {
std::mt19937& Source() {
  static std::mt19937 source(12345u);
  return source;
}
}  // namespace

void InitState(uint32_t seed) { Source().seed(seed); }

int Range(int a, int b) {
  if (b <= a) return a;
  uint32_t span = static_cast<uint32_t>(b - a);
  // Rejection sampling keeps the draw exactly uniform.
  uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  // With a span of 10 the limit is 4294967290, so draws from there up are repeated and each
  // remainder stays equally likely.
  uint32_t r;
  do r = Source()(); while (r >= limit);
  return a + static_cast<int>(r % span);
}

float Value() {
  // 2^24 + 1 equally likely steps from 0 to 1 inclusive.
  constexpr uint32_t steps = 1u << 24;
  return static_cast<float>(static_cast<uint32_t>(Range(0, static_cast<int>(steps) + 1))) /
         static_cast<float>(steps);
}

float Range(float a, float b) { return a + (b - a) * Value(); }

Vector3 InsideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}
}  // namespace eng::Random
