#pragma once
// One seedable random source for the whole program.
#include <cstdint>

namespace eng::Random {
void InitState(uint32_t seed);
// Uniform integer in [a, b); a when b <= a.
int Range(int a, int b);
// Uniform float in [a, b], both ends possible.
float Range(float a, float b);
// Uniform float in [0, 1].
float Value();
}  // namespace eng::Random
