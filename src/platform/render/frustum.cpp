/*
 * Extracts six inward-facing planes from a combined matrix and rejects a box only when it lies
 * wholly behind one of them, so a box near a frustum corner can pass while outside.
 */
#include "platform/render/frustum.h"

namespace eng {

Frustum Frustum::FromMatrix(const Matrix4& m) {
  const Vector4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const Vector4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const Vector4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const Vector4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
  Frustum f;
  f.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  // Dividing all four components makes plane.w, and so each dot product, a true distance.
  for (auto& p : f.planes) p /= glm::length(Vector3(p));
  return f;
}

bool Frustum::Intersects(const Vector3& lo, const Vector3& hi) const {
  for (const auto& p : planes) {
    // The box corner furthest along the plane normal.
    const Vector3 corner{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
    if (glm::dot(Vector3(p), corner) + p.w < 0) return false;
  }
  return true;
}

float DistanceToBox(const Vector3& p, const Vector3& lo, const Vector3& hi) {
  return glm::length(p - glm::clamp(p, lo, hi));
}

}  // namespace eng
