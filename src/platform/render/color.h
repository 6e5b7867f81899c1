/*
 * A plain colour value, opaque white by default, with exact component-wise comparison and a
 * product that tints one colour by another, alpha included, without clamping.
 */
#pragma once
// Linear RGBA colour with components in 0..1.
namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  bool operator==(const Color&) const = default;
};

inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace eng
