#pragma once
// 2D rectangles and affine maps used by the canvas. Canvas space has its
// origin at the bottom left with y up, like screen pixels.
#include "platform/core/math/math.h"

namespace eng {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

// p' = ax * p.x + ay * p.y + t
struct Affine2 {
  Vector2 ax{1, 0}, ay{0, 1}, t{0, 0};

  Vector2 Apply(Vector2 p) const { return ax * p.x + ay * p.y + t; }
  Vector2 ApplyVector(Vector2 v) const { return ax * v.x + ay * v.y; }
  float Determinant() const { return ax.x * ay.y - ay.x * ax.y; }
  // Identity when the map is singular (an element scaled to zero).
  Affine2 Inverse() const;
  Affine2 operator*(const Affine2& o) const { return {ApplyVector(o.ax), ApplyVector(o.ay), Apply(o.t)}; }

  static Affine2 Translation(Vector2 t) { return {{1, 0}, {0, 1}, t}; }
  static Affine2 Scale(float s) { return {{s, 0}, {0, s}, {0, 0}}; }
};

}  // namespace eng
