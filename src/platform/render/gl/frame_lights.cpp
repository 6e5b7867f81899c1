/*
 * Picks lights by scanning the global light list on each call; point lights are ranked by how
 * close their lit sphere comes to the camera.
 */
#include "platform/render/gl/frame_lights.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace eng::gl {

const Light* FrameLights::FindSun() const {
  for (const Light* l : Light::allLights())
    if (l->type == LightType::Directional && l->isActiveAndEnabled()) return l;
  return nullptr;
}

// The returned list is a member that the next call overwrites.
const std::vector<const Light*>& FrameLights::NearestPoints(const Vector3& camera, float reach) {
  candidates_.clear();
  for (const Light* l : Light::allLights()) {
    if (l->type != LightType::Point || !l->isActiveAndEnabled() || l->intensity <= 0) continue;
    // Negative when the camera is inside the light's range; 30 away with range 10 gives 20.
    const float d = Vec3::Distance(l->transform().position(), camera) - l->range;
    if (d <= reach) candidates_.emplace_back(d, l);
  }
  const size_t n = std::min<size_t>(candidates_.size(), kMaxPointLights);
  // Only the first n need ordering.
  std::partial_sort(candidates_.begin(), candidates_.begin() + long(n), candidates_.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
  nearest_.clear();
  for (size_t i = 0; i < n; ++i) nearest_.push_back(candidates_[i].second);
  return nearest_;
}

}  // namespace eng::gl
