#pragma once
// Scene-wide lighting and the quality preset.
#include "platform/render/color.h"

namespace eng {

struct RenderSettings {
  static inline Color ambientLight{0.4f, 0.4f, 0.45f, 1};
  static inline Color fogColor{0.7f, 0.8f, 0.9f, 1};  // also the sky at the horizon
  static inline float fogDensity = 0.002f;            // exponential-squared fog
};

// 1 low (no shadows, no anti-aliasing), 3 high (sun shadows, 4x multisampling).
struct QualitySettings {
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  // Fixes the level for the whole run (the command line's choice): while it is
  // pinned, SetQualityLevel (the garage applying the stored choice) changes
  // nothing. 0 unpins.
  static void PinQualityLevel(int level);
  static int GetQualityLevel();
  static bool shadowsEnabled();
  static int antiAliasing();  // samples per pixel, 0 for none
};

}  // namespace eng
