#pragma once
// The scene's walkable navigation mesh: loading a build, nearest-point
// queries and the whole triangulation. One mesh at a time; it goes with the
// scene that loaded it.
//
// Areas start at 1 (NavArea::Walkable); area a answers to mask bit
// 1 << (a - 1), so area mask 1 means "walkable only".
#include <filesystem>
#include <vector>

#include "platform/core/math/math.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_source.h"

namespace eng {

struct NavMeshHit {
  Vector3 position{0, 0, 0};
  float distance = Mathf::Infinity;
  int mask = 0;  // area mask of the polygon hit
  bool hit = false;
};

struct NavMeshTriangulation {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle
  std::vector<int> areas;    // one per triangle
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // Replaces the current mesh; false (and no mesh) when Detour rejects it.
  static bool Load(const NavMeshData& data);
  // Loads the cache file when it holds a build of this very source and
  // settings; otherwise builds, loads and writes the cache (an empty path
  // means no cache). Logs which of the two happened.
  static bool LoadOrBuild(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                          const std::filesystem::path& cacheFile);
  // The same, trying first a file shipped with the game (built with it and
  // read only: one of another source or unreadable is passed over, never
  // deleted).
  static bool LoadOrBuild(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                          const std::filesystem::path& shippedFile, const std::filesystem::path& cacheFile);
  static void Clear();
  static bool IsLoaded();

  // The nearest mesh point within maxDistance of sourcePosition on a polygon
  // whose area is in areaMask.
  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  // Every polygon of the mesh as triangles.
  static NavMeshTriangulation CalculateTriangulation();
  // The box round every vertex of the triangulation, without building it
  // (nothing allocated); false with no mesh.
  static bool VertexBounds(Vector3& min, Vector3& max);
};

}  // namespace eng
