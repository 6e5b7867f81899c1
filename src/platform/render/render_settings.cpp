#include "platform/render/render_settings.h"

#include <string>

#include "platform/core/log.h"

namespace eng {
namespace {
int qualityLevel = 3;
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  // Levels between the two presets behave like the nearer one.
  const int clamped = level < 1 ? 1 : (level > 5 ? 5 : level);
  if (clamped != qualityLevel) Log("quality level " + std::to_string(clamped));
  qualityLevel = clamped;
}

int QualitySettings::GetQualityLevel() { return qualityLevel; }
bool QualitySettings::shadowsEnabled() { return qualityLevel >= 2; }
int QualitySettings::antiAliasing() { return qualityLevel >= 2 ? 4 : 0; }

}  // namespace eng
