/*
 * Sets the clocks, step lengths and time scale back to their in-class starting values.
 */
#include "platform/core/time.h"

namespace eng {
void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0.0f;
  fixedDeltaTime = 0.02f;
  timeScale = 1.0f;
  maximumDeltaTime = 1.0f / 3.0f;
  time = unscaledTime = fixedTime = timeSinceLevelLoad = 0.0;
  frameCount = 0;
  inFixedTimeStep = false;
}
}  // namespace eng
