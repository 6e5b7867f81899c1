/*
 * Inverts a 2D affine map: the linear part through its determinant, then the translation carried
 * back through that result.
 */
#include "platform/ui/geometry.h"

#include <cmath>

namespace eng {

Affine2 Affine2::Inverse() const {
  float d = Determinant();
  if (std::fabs(d) < 1e-12f) return {};
  float id = 1.0f / d;
  Affine2 r;
  r.ax = {ay.y * id, -ax.y * id};
  r.ay = {-ay.x * id, ax.x * id};
  r.t = -(r.ax * t.x + r.ay * t.y);
  return r;
}

}  // namespace eng
