#pragma once
// A car lamp's lens glows as brightly as its light shines: the lens
// renderer's emission is its colour scaled by the light's intensity over
// the full intensity. Sits on the lens object; the light is its own or one
// given.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/color.h"

namespace eng {
class Light;
class MeshRenderer;
}  // namespace eng

namespace content {

class LampGlow : public eng::Component {
 public:
  eng::Color glow{1, 0.1f, 0.1f, 1};
  float fullIntensity = 8;
  eng::Ref<eng::Light> light;

  void Start() override;
  void LateUpdate() override;

 private:
  eng::Ref<eng::MeshRenderer> lens_;
  float shown_ = -1;
};

}  // namespace content
