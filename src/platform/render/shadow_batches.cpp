#include "platform/render/shadow_batches.h"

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
    m.MarkChanged();
  }
}

}  // namespace eng
