#pragma once
// The physics and render layers the scenes use, in one list so no two
// kinds share one by accident. Layer 0 holds everything else (cars, the
// player, buildings, props).
namespace content::layers {

inline constexpr int kMinimap = 8;    // the mini-map's own markers: only the mini-map camera draws them
inline constexpr int kLimbs = 9;      // ragdoll limbs: they collide with the world, not with each other
inline constexpr int kRoadNodes = 10;  // road node triggers: collide with nothing, found by sphere searches
inline constexpr int kGround = 11;    // the city's ground: roads, pavements, lawns, squares, sand, sea
inline constexpr int kBigMap = 12;    // the big map's own markers: only the big-map camera draws them
inline constexpr int kMapPlane = 13;  // the city drawn flat for both maps
inline constexpr int kSmallProps = 14;  // benches, bins, signs, fences: the main camera drops them sooner
inline constexpr int kPickups = 15;     // coins and secret packs: dropped sooner still
inline constexpr int kPedestrians = 16;  // pedestrians' capsules: the cameras' line of sight passes them

}  // namespace content::layers
