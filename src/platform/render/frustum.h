#pragma once
// Six clip planes taken from a view-projection matrix, for box tests.
#include <array>

#include "platform/core/math/math.h"

namespace eng {

struct Frustum {
  std::array<Vector4, 6> planes;  // inside when dot(plane.xyz, p) + plane.w >= 0

  static Frustum FromMatrix(const Matrix4& viewProjection);
  bool Intersects(const Vector3& boundsMin, const Vector3& boundsMax) const;
};

// Distance from p to the nearest point of a box (0 inside).
float DistanceToBox(const Vector3& p, const Vector3& boundsMin, const Vector3& boundsMax);

}  // namespace eng
