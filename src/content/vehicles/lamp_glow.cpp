/*
 * Copies a light's brightness to the emission of the lens on the same object, writing only when
 * the level changes.
 */
#include "content/vehicles/lamp_glow.h"

#include "platform/core/game_object.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"

namespace content {

void LampGlow::Start() {
  if (!light) light = GetComponent<eng::Light>();
  lens_ = GetComponent<eng::MeshRenderer>();
  if (lens_) lens_->materialInstance();  // its own material now, not when it first lights
}

void LampGlow::LateUpdate() {
  if (!light || !lens_) return;
  const float level = light->enabled() ? light->intensity / fullIntensity : 0.0f;
  // shown_ starts at -1, so the first pass writes even a level of 0.
  if (level == shown_) return;
  shown_ = level;
  eng::Material& m = lens_->materialInstance();
  m.emission = {glow.r * level, glow.g * level, glow.b * level, 1};
}

}  // namespace content
