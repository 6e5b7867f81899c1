#pragma once
// One seedable random source for the whole program.
#include <cstdint>

#include "platform/core/math/math.h"

namespace eng::Random {
void InitState(uint32_t seed);
// Uniform integer in [a, b); a when b <= a.
int Range(int a, int b);
// Uniform float in [a, b], both ends possible.
float Range(float a, float b);
// Uniform float in [0, 1].
float Value();
// Uniform point inside the sphere of radius 1.
Vector3 InsideUnitSphere();
}  // namespace eng::Random
