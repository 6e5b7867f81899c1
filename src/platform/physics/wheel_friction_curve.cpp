#include "platform/physics/wheel_collider.h"

#include <cmath>

namespace eng {

float WheelFrictionCurve::Evaluate(float slip) const {
  const float x = std::fabs(slip);
  if (x < extremumSlip) {
    // Rises from zero and levels off at the extremum.
    const float t = x / extremumSlip;
    return extremumValue * t * (2.0f - t);
  }
  if (x < asymptoteSlip) {
    const float t = (x - extremumSlip) / (asymptoteSlip - extremumSlip);
    return extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
  }
  return asymptoteValue;
}

}  // namespace eng
