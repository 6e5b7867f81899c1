#pragma once
// The sky's colours under the sun, which the sky is painted with and the far
// haze fades to. The scene gives the clear-day sky (the camera's background
// overhead, the fog colour at the horizon); a sun sinking towards the
// horizon turns it to dusk in the light's own colour, and a weak or set sun
// darkens it.
#include "platform/core/math/math.h"
#include "platform/render/color.h"

namespace eng {

struct SkyColors {
  Vector3 zenith;      // straight up
  Vector3 horizon;     // the horizon away from the sun; also the haze
  Vector3 glow;        // the horizon under the sun
  Vector3 sunDisc;
  Vector3 cloudLit;    // clouds next to the sun
  Vector3 cloudShade;  // the rest of the clouds

  // sunDir is the direction the light travels. Under a high sun of
  // intensity 1 or more the day's colours stay as they are.
  static SkyColors Under(const Vector3& sunDir, const Color& light, float intensity, const Color& dayZenith,
                         const Color& dayHorizon);
};

}  // namespace eng
