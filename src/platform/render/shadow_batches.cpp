/*
 * Gathers shadow-casting meshes into combined world-space meshes. Refresh rebuilds a cell's batch
 * when the cell's version differs, appending each member that Caster accepts and then sorting the
 * triangles into ground tiles; MergeMovers rebuilds its output on every call and filters by
 * frustum. Both rely on Append, which bakes in the transform, so merged vertices keep the pose
 * they were appended with.
 */
#include "platform/render/shadow_batches.h"

#include <cmath>
#include <map>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/frustum.h"
#include "platform/render/renderers.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/visibility_grid.h"

namespace eng {

const MeshRenderer* ShadowBatches::Caster(const Renderer& r) {
  const auto* mr = dynamic_cast<const MeshRenderer*>(&r);
  if (!mr || !mr->castShadows || !mr->mesh || !mr->material || mr->material->transparent) return nullptr;
  return mr->gameObject().activeInHierarchy() ? mr : nullptr;
}

namespace {

void Append(const MeshRenderer& mr, Mesh& out) {
  const Mesh& src = mr.shadowMesh ? *mr.shadowMesh : *mr.mesh;
  const Matrix4& toWorld = mr.transform().localToWorldMatrix();
  // Indices shift by the vertices already there: after a caster with 24, the next one's index 0
  // becomes 24.
  const auto base = uint32_t(out.vertices.size());
  for (const Vector3& v : src.vertices) out.vertices.push_back(Vector3(toWorld * Vector4(v, 1)));
  for (uint32_t t : src.triangles) out.triangles.push_back(base + t);
}

}  // namespace

void ShadowBatches::MergeMovers(const VisibilityGrid& grid, const Frustum& frustum, Mesh& out) {
  out.vertices.clear();
  out.triangles.clear();
  for (const Renderer* r : grid.movers()) {
    const MeshRenderer* mr = Caster(*r);
    if (!mr || dynamic_cast<const SkinnedMeshRenderer*>(mr)) continue;  // posed on the GPU
    Vector3 lo, hi;
    mr->GetBounds(lo, hi);
    if (frustum.Intersects(lo, hi)) Append(*mr, out);
  }
  out.MarkChanged();
}

void ShadowBatches::Refresh(const VisibilityGrid& grid) {
  const auto& cells = grid.cells();
  if (batches_.size() < cells.size()) batches_.resize(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    const VisibilityGrid::Cell& cell = cells[i];
    Batch& b = batches_[i];
    if (b.version == cell.version) continue;
    b.version = cell.version;
    Mesh& m = *b.mesh;
    m.vertices.clear();
    m.triangles.clear();
    for (const Renderer* r : cell.members)
      if (const MeshRenderer* mr = Caster(*r)) Append(*mr, m);
    SortIntoTiles(m, b.tiles);
    m.MarkChanged();
  }
}

void ShadowBatches::SortIntoTiles(Mesh& mesh, std::vector<Tile>& tiles) {
  // Each triangle goes to the tile under its centre.
  std::map<std::pair<int, int>, std::vector<uint32_t>> byTile;
  const auto& v = mesh.vertices;
  const auto& t = mesh.triangles;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector3 c = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
    // floor rather than a plain cast keeps tiles equal across zero: x = -5 falls in tile -1 and x
    // = 5 in tile 0, where truncation would put both in 0.
    auto& in = byTile[{int(std::floor(c.x / kTileSize)), int(std::floor(c.z / kTileSize))}];
    in.insert(in.end(), {t[i], t[i + 1], t[i + 2]});
  }
  tiles.clear();
  // t refers to this same list, so it may be cleared only now that byTile holds copies of the
  // indices.
  mesh.triangles.clear();
  for (const auto& [key, triangles] : byTile) {
    // Two triangles in the first tile give first 0 and count 6, so the next starts at 6. Triangles
    // stay whole, so a box can reach beyond its tile's square.
    Tile tile{v[triangles[0]], v[triangles[0]], uint32_t(mesh.triangles.size()), uint32_t(triangles.size())};
    for (uint32_t i : triangles) {
      tile.lo = glm::min(tile.lo, v[i]);
      tile.hi = glm::max(tile.hi, v[i]);
    }
    mesh.triangles.insert(mesh.triangles.end(), triangles.begin(), triangles.end());
    tiles.push_back(tile);
  }
}

}  // namespace eng
