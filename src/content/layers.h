#pragma once
// The physics and render layers the scenes use, in one list so no two
// kinds share one by accident. Layer 0 holds everything else (cars,
// people, buildings, props).
namespace content::layers {

inline constexpr int kMinimap = 8;    // the minimap's own objects: only the minimap camera draws them
inline constexpr int kLimbs = 9;      // ragdoll limbs: they collide with the world, not with each other
inline constexpr int kRoadNodes = 10;  // road node triggers: collide with nothing, found by sphere searches
inline constexpr int kGround = 11;    // the city's ground: roads, pavements, lawns, squares, sand, sea

}  // namespace content::layers
