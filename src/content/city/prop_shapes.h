#pragma once
// Sizes of the breakable street props (bins, signs, fence pieces), shared by
// their builder and by the walkable mesh, which leaves their footprints out.
#include <string_view>

namespace city {

struct BreakableShape {
  float width, depth, height;  // metres along the prop's own x and z, and up
};

inline constexpr BreakableShape kBinShape{0.6f, 0.6f, 0.9f};
inline constexpr BreakableShape kSignShape{0.15f, 0.15f, 2.8f};
inline constexpr BreakableShape kFenceShape{3.0f, 0.12f, 1.0f};

// The shape of a breakable kind, or null for every other kind of prop.
inline const BreakableShape* BreakableShapeOf(std::string_view kind) {
  if (kind == "bin") return &kBinShape;
  if (kind == "sign") return &kSignShape;
  if (kind == "fence") return &kFenceShape;
  return nullptr;
}

}  // namespace city
