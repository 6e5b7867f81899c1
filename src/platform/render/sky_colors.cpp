#include "platform/render/sky_colors.h"

#include <algorithm>

namespace eng {

namespace {
constexpr Vector3 kDayCloud{0.82f, 0.85f, 0.9f};
constexpr Vector3 kWhite{1, 1, 1};
// How the zenith deepens at dusk: darker, and bluer than it is bright.
constexpr Vector3 kDuskZenith{0.42f, 0.48f, 0.72f};

float Smoothstep(float lo, float hi, float x) {
  const float t = std::clamp((x - lo) / (hi - lo), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

SkyColors SkyColors::Under(const Vector3& sunDir, const Color& light, float intensity, const Color& dayZenith,
                           const Color& dayHorizon) {
  const float height = std::clamp(-Vec3::Normalized(sunDir).y, -1.0f, 1.0f);  // sine of the sun's elevation
  const float dusk = 1 - Smoothstep(0.08f, 0.45f, height);                     // 1 from about 5 degrees down
  const float day = Smoothstep(-0.12f, 0.04f, height);                         // 0 once well below the horizon
  const float strength = std::clamp(intensity, 0.0f, 1.0f);
  const float bright = strength * glm::mix(0.1f, 1.0f, day);
  // The light's hue at full value: what it colours the low sky with.
  const float peak = std::max({light.r, light.g, light.b});
  const Vector3 tint = peak > 1e-4f ? Rgb(light) / peak : kWhite;
  const Vector3 zenith = Rgb(dayZenith), horizon = Rgb(dayHorizon);

  SkyColors s;
  s.zenith = glm::mix(zenith, zenith * kDuskZenith, dusk) * bright;
  s.horizon = glm::mix(horizon, horizon * glm::mix(kWhite, tint, 0.45f) * 0.85f, dusk) * bright;
  s.glow = glm::mix(horizon, glm::mix(tint, kWhite, 0.15f), dusk) * bright;
  s.sunDisc = glm::mix(tint, kWhite, 0.35f + 0.15f * dusk);  // a low sun's disc still glares
  s.cloudLit = glm::mix(kWhite, glm::mix(tint, kWhite, 0.25f), dusk) * bright;
  s.cloudShade = glm::mix(kDayCloud, glm::mix(zenith * 0.5f, tint * 0.6f, 0.4f), dusk) * bright;
  return s;
}

}  // namespace eng
