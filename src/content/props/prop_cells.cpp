/*
 * Gathers the meshes of props at rest into one growing mesh per material and ground cell, then
 * hands each mesh to a renderer. Adding a mesh records its index range in the prop's look, which
 * shares ownership of the batch. That is why a prop can still blank its range after the cells are
 * flushed and the map is emptied.
 */
#include "content/props/prop_cells.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/renderers.h"

namespace content::props {

void RestingPropLook::Loosened() {
  for (Part& p : rest) {
    // Degenerate triangles draw nothing; the batch keeps its size.
    std::vector<uint32_t>& t = p.batch->triangles;
    // The indices are overwritten, not erased, because other looks hold offsets into the same list
    // and erasing would shift them.
    for (uint32_t i = p.first; i < p.first + p.count; ++i) t[i] = t[p.first];
    p.batch->MarkChanged();
  }
  rest.clear();
  for (auto& r : own)
    if (r) r->SetEnabled(true);
}

void PropCells::Add(RestingPropLook& look, city::Surface s, const eng::Mesh& mesh, const eng::Matrix4& m) {
  const eng::Vector3 at(m[3]);
  const bool layered = city::Layered(s);
  // Floor keeps cells even across zero: x = -10 falls in cell -1, where a plain cast would put it
  // in cell 0 beside x = 10.
  const std::tuple key{layered ? kLayered : int(s), int(std::floor(at.x / kCellSize)),
                       int(std::floor(at.z / kCellSize))};
  std::shared_ptr<eng::Mesh>& batch = batches_[key];
  if (!batch) batch = std::make_shared<eng::Mesh>();
  const auto first = uint32_t(batch->triangles.size());
  const size_t firstVertex = batch->vertices.size();
  batch->Append(mesh, m);
  if (layered) city::PutOnLayer(*batch, firstVertex, s);
  look.rest.push_back({batch, first, uint32_t(batch->triangles.size()) - first});
}

int PropCells::Flush(eng::Transform* parent, int layer) {
  for (auto& [key, mesh] : batches_) {
    auto [material, x, z] = key;
    auto* go = eng::GameObject::Create("props_" + std::to_string(material) + "_" + std::to_string(x) + "_" +
                                           std::to_string(z),
                                       parent);
    go->layer = layer;
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    r->material = material == kLayered ? city::LayeredMaterial() : city::MaterialFor(city::Surface(material));
  }
  const int n = int(batches_.size());
  batches_.clear();
  return n;
}

}  // namespace content::props
