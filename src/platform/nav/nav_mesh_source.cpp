/*
 * Collects triangles in flat parallel arrays and fingerprints them. Rectangles and boxes are
 * appended through Add, and a blocked box is also recorded as a solid.
 */
#include "platform/nav/nav_mesh_source.h"

#include <cstring>

namespace eng {

void NavMeshSource::Add(std::span<const Vector3> worldVertices, std::span<const uint32_t> tris,
                        uint8_t area) {
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), worldVertices.begin(), worldVertices.end());
  // Incoming indices count from their own first vertex: with 4 vertices already stored, index 2
  // becomes 6.
  for (uint32_t i : tris) triangles.push_back(base + i);
  // One area per triple, so tris must hold whole triangles or later areas would no longer line up.
  areas.insert(areas.end(), tris.size() / 3, area);
}

void NavMeshSource::AddRect(float minX, float minZ, float maxX, float maxZ, float y, uint8_t area) {
  const Vector3 v[] = {{minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ}};
  const uint32_t t[] = {0, 1, 2, 0, 2, 3};  // clockwise seen from above: normal +Y
  Add(v, t, area);
}

void NavMeshSource::AddBox(const Vector3& a, const Vector3& b, uint8_t area) {
  const Vector3 v[] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z},
                       {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
  // Top, bottom, then the sides, with normals pointing outwards as long as a is the lower corner
  // on each axis.
  const uint32_t t[] = {4, 7, 6, 4, 6, 5,  0, 1, 2, 0, 2, 3,  0, 4, 5, 0, 5, 1,
                        1, 5, 6, 1, 6, 2,  2, 6, 7, 2, 7, 3,  3, 7, 4, 3, 4, 0};
  Add(v, t, area);
  if (area == NavArea::Blocked) solids.push_back({glm::min(a, b), glm::max(a, b)});
}

uint64_t NavMeshSource::Hash() const {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  // Raw bytes are mixed in storage order, so adding the same geometry in another order can change
  // the hash.
  mix(vertices.data(), vertices.size() * sizeof(Vector3));
  mix(triangles.data(), triangles.size() * sizeof(uint32_t));
  mix(areas.data(), areas.size());
  mix(solids.data(), solids.size() * sizeof(Solid));
  return h;
}

}  // namespace eng
