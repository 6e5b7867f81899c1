#pragma once
// What a navigation mesh is built from: world-space triangles, each with an
// area. Walkable geometry (sidewalks, parks, plazas) goes in with
// NavArea::Walkable; solid things standing on it (fountain basins, kiosks,
// buildings) go in as NavArea::Blocked boxes and cut holes: their walls
// block, and whatever walkable ground lies inside them is taken out too.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math/math.h"

namespace eng {

namespace NavArea {
inline constexpr uint8_t Blocked = 0;   // not walkable
inline constexpr uint8_t Walkable = 1;  // the first area: mask bit 1
// The area-mask bit of an area (areas start at 1).
constexpr int Mask(uint8_t area) { return area == Blocked ? 0 : 1 << (area - 1); }
}  // namespace NavArea

struct NavMeshSource {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> triangles;  // three indices per triangle
  std::vector<uint8_t> areas;       // one per triangle
  struct Solid {
    Vector3 min, max;
  };
  std::vector<Solid> solids;  // the blocked boxes: nothing inside them is walkable

  void Add(std::span<const Vector3> worldVertices, std::span<const uint32_t> tris, uint8_t area);
  // A horizontal rectangle at height y (walkable side up).
  void AddRect(float minX, float minZ, float maxX, float maxZ, float y, uint8_t area);
  // A solid box, axis-aligned, given by its corners; a blocked one also
  // clears the walkable ground inside it.
  void AddBox(const Vector3& min, const Vector3& max, uint8_t area);
  // Identifies the geometry and areas, for caching a build.
  uint64_t Hash() const;
};

struct NavMeshBuildSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentClimb = 0.45f;   // steps and kerbs up to this height are walked over
  float agentSlope = 45.0f;   // degrees
  float cellSize = 0.4f;
  float cellHeight = 0.2f;
  int tileCells = 160;        // tile edge in cells
  int threads = 0;            // 0: one per core, at most 8
};

}  // namespace eng
