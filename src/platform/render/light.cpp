/*
 * Keeps the enabled lights in one shared registry, created on first use and updated as lights
 * switch on and off.
 */
#include "platform/render/light.h"

#include "platform/render/registry.h"

namespace eng {
namespace {
Registry<Light>& Lights() {
  static Registry<Light> r;
  return r;
}
}  // namespace

const std::vector<Light*>& Light::allLights() { return Lights().items(); }
void Light::OnEnable() { Lights().Add(this); }
void Light::OnDisable() { Lights().Remove(this); }

}  // namespace eng
