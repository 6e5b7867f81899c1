#pragma once
// The lights of a frame: the sun (first enabled directional light) and the
// point lights nearest to a camera, at most kMaxPointLights.
#include <vector>

#include "platform/core/math/math.h"
#include "platform/render/light.h"

namespace eng::gl {

inline constexpr int kMaxPointLights = 8;

class FrameLights {
 public:
  const Light* FindSun() const;
  // Nearest point lights whose range reaches within reach of the camera.
  const std::vector<const Light*>& NearestPoints(const Vector3& camera, float reach);

 private:
  std::vector<std::pair<float, const Light*>> candidates_;
  std::vector<const Light*> nearest_;
};

}  // namespace eng::gl
