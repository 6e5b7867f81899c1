/*
 * Drives the logo's scale and opacity from the animator's clock instead of keeping a timer. Start
 * records each graphic's alpha as its full value, and LateUpdate then scales that value. The
 * animator and graphics must therefore be set before Start runs.
 */
#include "content/logo_scene/logo_reveal.h"

#include "platform/anim/animator.h"
#include "platform/core/math/math.h"
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"

namespace content {
namespace {
constexpr float kRevealSeconds = 1.0f;
constexpr float kStartScale = 0.8f;
}  // namespace

void LogoReveal::Start() {
  opacity_.clear();
  for (const auto& g : graphics) opacity_.push_back(g->color.a);
  // Poses the logo at once, so it doesn't wait at full size and opacity for the next LateUpdate.
  LateUpdate();
}

void LogoReveal::LateUpdate() {
  const eng::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  const float seconds = state.normalizedTime * state.length;
  // At 0.5 s k is 0.5, giving scale 0.9 and turning an alpha of 0.8 into 0.4; past one second k
  // stays at 1.
  const float k = eng::Mathf::SmoothStep(0.0f, 1.0f, seconds / kRevealSeconds);
  const float s = kStartScale + (1 - kStartScale) * k;
  transform().SetLocalScale({s, s, 1});
  for (size_t i = 0; i < graphics.size(); ++i)
    if (eng::Graphic* g = graphics[i].get()) g->color.a = opacity_[i] * k;
}

}  // namespace content
