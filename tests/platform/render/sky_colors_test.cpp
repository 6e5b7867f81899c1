// The sky's colours as the sun's height, colour and strength change.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/sky_colors.h"

namespace {

using eng::Color;
using eng::SkyColors;
using eng::Vector3;

const Color kZenith{0.5f, 0.7f, 0.9f, 1};
const Color kHorizon{0.74f, 0.83f, 0.92f, 1};
const Color kNoonLight{1.0f, 0.95f, 0.86f, 1};
const Color kDuskLight{1.0f, 0.62f, 0.35f, 1};

// The direction a sun this many degrees above the horizon shines in.
Vector3 SunAt(float degrees) {
  const float a = degrees * 3.14159265f / 180;
  // This is the way the light travels, so y is negative while the sun is up and positive once it
  // has set. The horizontal parts 0.5 and 0.866 have a combined length of about 1, which keeps the
  // vector near unit length at any height: 30 degrees gives about (0.433, -0.5, -0.75).
  return {0.5f * std::cos(a), -std::sin(a), -0.866f * std::cos(a)};
}

// The weights add up to 1, so white gives 1, and halving a colour halves the result.
float Luminance(const Vector3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
// Above 1 is reddish and below 1 bluish: the dusk light gives 1 / 0.35, about 2.86. Black would
// give 0 / 0, so the unlit case below compares luminance instead.
float Warmth(const Vector3& c) { return c.r / c.b; }

void ExpectNear(const Vector3& got, const Color& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
}

}  // namespace

TEST(SkyColorsTest, AHighSunLeavesTheDaySkyAsTheSceneSetsIt) {
  // Strengths above 1 must give the same sky as 1, so a bright light can't push the colours past
  // the scene's own.
  for (float intensity : {1.0f, 1.1f, 3.0f}) {
    const SkyColors s = SkyColors::Under(SunAt(48), kNoonLight, intensity, kZenith, kHorizon);
    ExpectNear(s.zenith, kZenith, "zenith");
    ExpectNear(s.horizon, kHorizon, "horizon");
    ExpectNear(s.glow, kHorizon, "no glow under a high sun");
    ExpectNear(s.cloudLit, {1, 1, 1, 1}, "lit clouds");
    EXPECT_GT(std::min({s.sunDisc.r, s.sunDisc.g, s.sunDisc.b}), 0.85f) << "a white noon sun";
  }
}

TEST(SkyColorsTest, ASinkingSunTurnsTheSkyToDuskInTheLightsColour) {
  // The dusk light is used at 60 degrees too, so only the sun's height differs between the steps.
  // Each step is compared with the one before, and equal values pass, since the sky may stay
  // unchanged over part of the descent.
  const SkyColors day = SkyColors::Under(SunAt(60), kDuskLight, 1, kZenith, kHorizon);
  SkyColors last = day;
  for (float degrees : {30.0f, 15.0f, 8.0f, 3.0f}) {
    const SkyColors s = SkyColors::Under(SunAt(degrees), kDuskLight, 1, kZenith, kHorizon);
    EXPECT_GE(Warmth(s.glow), Warmth(last.glow)) << degrees;
    EXPECT_GE(Warmth(s.cloudLit), Warmth(last.cloudLit)) << degrees;
    EXPECT_LE(Luminance(s.zenith), Luminance(last.zenith)) << degrees;
    last = s;
  }
  // Near the horizon: an orange glow under the sun, an orange disc, a deep
  // zenith, and the far side warmer than the day's haze but less than the glow.
  EXPECT_GT(Warmth(last.glow), 2.0f);
  EXPECT_GT(Warmth(last.sunDisc), 1.3f);
  EXPECT_LT(Luminance(last.zenith), 0.6f * Luminance(day.zenith));
  EXPECT_GT(Warmth(last.horizon), Warmth(day.horizon));
  EXPECT_LT(Warmth(last.horizon), Warmth(last.glow));
  EXPECT_LT(Luminance(last.cloudShade), Luminance(day.cloudShade));

  // A cold low light makes a cold glow.
  const SkyColors cold = SkyColors::Under(SunAt(3), {0.55f, 0.7f, 1.0f, 1}, 1, kZenith, kHorizon);
  // The light's own ratio is 0.55, so a glow that was always orange would fail here.
  EXPECT_LT(Warmth(cold.glow), 1.0f);
  EXPECT_LT(Warmth(cold.sunDisc), 1.0f);
}

TEST(SkyColorsTest, AWeakOrSetSunDarkensTheSky) {
  const SkyColors day = SkyColors::Under(SunAt(48), kNoonLight, 1, kZenith, kHorizon);
  const SkyColors weak = SkyColors::Under(SunAt(48), kNoonLight, 0.5f, kZenith, kHorizon);
  EXPECT_NEAR(Luminance(weak.zenith), 0.5f * Luminance(day.zenith), 1e-4f);
  EXPECT_NEAR(Luminance(weak.horizon), 0.5f * Luminance(day.horizon), 1e-4f);

  // The strength stays at 1, so the darkening has to come from the sun being below the horizon.
  const SkyColors night = SkyColors::Under(SunAt(-15), kDuskLight, 1, kZenith, kHorizon);
  EXPECT_LT(Luminance(night.zenith), 0.15f * Luminance(day.zenith));
  EXPECT_LT(Luminance(night.horizon), 0.15f * Luminance(day.horizon));
  EXPECT_LT(Luminance(night.cloudLit), 0.15f);

  // A black light has no brightest channel to scale by, hence the check that the glow is still a
  // number.
  const SkyColors none = SkyColors::Under(SunAt(10), {0, 0, 0, 1}, 0, kZenith, kHorizon);
  EXPECT_EQ(Luminance(none.zenith), 0.0f) << "no light, no sky";
  EXPECT_FALSE(std::isnan(none.glow.r));
}
