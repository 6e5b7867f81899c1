#pragma once
// Frame and physics clocks. The engine loop writes them; game code reads.
#include <cstdint>

namespace eng {

class Time {
 public:
  static inline float deltaTime = 0.0f;          // scaled frame time (fixed step inside FixedUpdate)
  static inline float unscaledDeltaTime = 0.0f;
  static inline float fixedDeltaTime = 0.02f;    // physics step length
  static inline float timeScale = 1.0f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;  // longest frame the loop simulates
  static inline double time = 0.0;               // scaled seconds since start
  static inline double unscaledTime = 0.0;
  static inline double fixedTime = 0.0;          // time of the current/last fixed step
  static inline double timeSinceLevelLoad = 0.0;
  static inline int64_t frameCount = 0;
  static inline bool inFixedTimeStep = false;

  // Puts every clock back to program start (tests).
  static void Reset();
};

}  // namespace eng
