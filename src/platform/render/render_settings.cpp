/*
 * Keeps one process-wide quality level, clamped to 1-5, from which shadows and the sample count
 * are derived on each query; a non-zero pin makes later SetQualityLevel calls return without
 * effect.
 */
#include "platform/render/render_settings.h"

#include <string>

#include "platform/core/log.h"

namespace eng {
namespace {
int qualityLevel = 3;
int pinnedLevel = 0;  // 0: not pinned
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  if (pinnedLevel) return;
  // Levels between the two presets behave like the nearer one.
  const int clamped = level < 1 ? 1 : (level > 5 ? 5 : level);
  if (clamped != qualityLevel) Log("quality level " + std::to_string(clamped));
  qualityLevel = clamped;
}

void QualitySettings::PinQualityLevel(int level) {
  // Cleared first, or an earlier pin would make the SetQualityLevel call below return early.
  pinnedLevel = 0;
  if (level) SetQualityLevel(level);
  pinnedLevel = level;
}

int QualitySettings::GetQualityLevel() { return qualityLevel; }
bool QualitySettings::shadowsEnabled() { return qualityLevel >= 2; }
int QualitySettings::antiAliasing() { return qualityLevel >= 2 ? 4 : 0; }

}  // namespace eng
