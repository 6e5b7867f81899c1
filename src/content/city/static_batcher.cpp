/*
 * Collects static shapes into shared meshes and turns each mesh into one drawn object. Every added
 * shape is sorted by the current render layer, its material and the map cell it falls in, and its
 * triangles are appended to that batch. The render layer, cell size and shadow setting are state
 * that applies to the shapes added after they are set. Triangles that cast no shadow are
 * remembered as index ranges, from which the flush makes a reduced shadow mesh. Flushing hands the
 * meshes to renderers and empties the batcher, but keeps those settings.
 */
#include "content/city/static_batcher.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/renderers.h"

namespace city {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

void StaticBatcher::SetLayer(int layer, float cell) {
  layer_ = layer;
  cell_ = cell;
}

// Finds or starts the batch for a point. Rounding is down, not toward zero: with 300 metre cells x
// = -10 falls in cell -1, where a plain cast would put it in cell 0 together with x = 10. The key
// holds the cell's number but not its size, so two sizes on one layer would mix distant places.
std::shared_ptr<eng::Mesh>& StaticBatcher::Batch(Surface s, float x, float z) {
  auto key = std::make_tuple(layer_, Layered(s) ? kLayered : int(s), int(std::floor(x / cell_)),
                             int(std::floor(z / cell_)));
  auto& mesh = batches_[key];
  if (!mesh) mesh = std::make_shared<eng::Mesh>();
  return mesh;
}

// Adds a rectangle with corner o and edges u and v. It gets four vertices of its own, so
// neighbouring faces keep separate normals and texture coordinates.
void StaticBatcher::AddFace(eng::Mesh& m, Vector3 o, Vector3 u, Vector3 v, Vector3 n, const Color& c,
                            Vector2 uvTile) {
  // Keep u running along the face, but wind the quad to face n.
  if (glm::dot(glm::cross(u, v), n) < 0) {
    // Starting from the far end and running back covers the same rectangle with the opposite
    // winding. The south side of a box needs this: x cross y points to +z, while its normal is -z.
    o += u;
    u = -u;
  }
  auto base = uint32_t(m.vertices.size());
  // Texture coordinates count tiles, not metres: an 8 metre edge with a tile of 4 runs from 0 to
  // 2.
  float lu = glm::length(u) / uvTile.x, lv = glm::length(v) / uvTile.y;
  const Vector3 p[] = {o, o + u, o + u + v, o + v};
  const Vector2 t[] = {{0, 0}, {lu, 0}, {lu, lv}, {0, lv}};
  for (int i = 0; i < 4; ++i) {
    m.vertices.push_back(p[i]);
    m.normals.push_back(n);
    m.uv.push_back(t[i]);
    m.colors.push_back(c);
  }
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Expects a to be the lower corner and b the upper, since each face's normal is fixed. The cell is
// that of the box's centre, so a box across a border goes whole into one batch.
void StaticBatcher::AddBox(Surface s, const Vector3& a, const Vector3& b, const Color& tint, Vector2 uvTile) {
  eng::Mesh& m = *Batch(s, (a.x + b.x) / 2, (a.z + b.z) / 2);
  // Both sizes are taken before any face is added; they mark where this shape's vertices and
  // indices begin.
  const size_t first = m.vertices.size(), firstIndex = m.triangles.size();
  Vector3 d = b - a;
  Vector3 X{d.x, 0, 0}, Y{0, d.y, 0}, Z{0, 0, d.z};
  AddFace(m, {a.x, b.y, a.z}, Z, X, {0, 1, 0}, tint, uvTile);  // top
  AddFace(m, a, X, Y, {0, 0, -1}, tint, uvTile);                // south
  AddFace(m, {a.x, a.y, b.z}, X, Y, {0, 0, 1}, tint, uvTile);   // north
  AddFace(m, a, Z, Y, {-1, 0, 0}, tint, uvTile);                // west
  AddFace(m, {b.x, a.y, a.z}, Z, Y, {1, 0, 0}, tint, uvTile);   // east
  if (Layered(s)) PutOnLayer(m, first, s);
  NoteShadowless(m, firstIndex);
}

void StaticBatcher::AddQuad(Surface s, float minX, float minZ, float maxX, float maxZ, float y, const Color& tint) {
  eng::Mesh& m = *Batch(s, (minX + maxX) / 2, (minZ + maxZ) / 2);
  const size_t first = m.vertices.size(), firstIndex = m.triangles.size();
  AddFace(m, {minX, y, minZ}, {0, 0, maxZ - minZ}, {maxX - minX, 0, 0}, {0, 1, 0}, tint, {4, 4});
  if (Layered(s)) PutOnLayer(m, first, s);
  NoteShadowless(m, firstIndex);
}

void StaticBatcher::AddUnderside(Surface s, float minX, float minZ, float maxX, float maxZ, float y,
                                 const Color& tint) {
  eng::Mesh& m = *Batch(s, (minX + maxX) / 2, (minZ + maxZ) / 2);
  const size_t first = m.vertices.size(), firstIndex = m.triangles.size();
  AddFace(m, {minX, y, minZ}, {maxX - minX, 0, 0}, {0, 0, maxZ - minZ}, {0, -1, 0}, tint, {4, 4});
  if (Layered(s)) PutOnLayer(m, first, s);
  NoteShadowless(m, firstIndex);
}

BatchedPart StaticBatcher::Add(Surface s, const eng::Mesh& mesh, const eng::Matrix4& m, const Color& tint) {
  // The last column of the matrix is its translation, so the cell comes from where the mesh's
  // origin lands, not from its extent.
  const std::shared_ptr<eng::Mesh>& batch = Batch(s, m[3][0], m[3][2]);
  const size_t firstVertex = batch->vertices.size();
  const auto first = uint32_t(batch->triangles.size());
  batch->Append(mesh, m, tint);
  if (Layered(s)) PutOnLayer(*batch, firstVertex, s);
  NoteShadowless(*batch, first);
  // The indices stay valid as the batch grows, since shapes are only appended, and the returned
  // pointer keeps the mesh reachable after a flush.
  return {batch, first, uint32_t(batch->triangles.size()) - first};
}

void StaticBatcher::NoteShadowless(const eng::Mesh& m, size_t first) {
  if (casts_) return;
  auto& ranges = shadowless_[&m];
  const auto end = uint32_t(m.triangles.size());
  // Shapes added in a row share one range: after [0, 6), six more indices from 6 make it [0, 12).
  if (!ranges.empty() && ranges.back().second == first)
    ranges.back().second = end;  // runs on from the last one
  else
    ranges.emplace_back(uint32_t(first), end);
}

namespace {

// The mesh's positions and triangles outside the given index ranges (in
// order), its vertices renumbered to those still used.
std::shared_ptr<eng::Mesh> CastingPart(const eng::Mesh& m, const std::vector<std::pair<uint32_t, uint32_t>>& skip) {
  auto out = std::make_shared<eng::Mesh>();
  // Maps old vertex numbers to new ones; ~0u means not copied yet.
  std::vector<uint32_t> index(m.vertices.size(), ~0u);
  auto next = skip.begin();
  for (uint32_t i = 0; i < m.triangles.size(); ++i) {
    if (next != skip.end() && i == next->first) {
      // Stops one short of the range's end because the loop's own increment then lands on it.
      i = next++->second - 1;
      continue;
    }
    uint32_t& v = index[m.triangles[i]];
    if (v == ~0u) {
      v = uint32_t(out->vertices.size());
      out->vertices.push_back(m.vertices[m.triangles[i]]);
    }
    out->triangles.push_back(v);
  }
  return out;
}

}  // namespace

int StaticBatcher::Flush(eng::Transform* parent) {
  int n = 0;
  for (auto& [key, mesh] : batches_) {
    if (mesh->triangles.empty()) continue;
    const auto [layer, material, x, z] = key;
    const bool layered = material == kLayered;
    auto* go = eng::GameObject::Create(
        (layered ? std::string("batch_") : "batch_" + std::to_string(material) + "_") + std::to_string(x) + "_" +
            std::to_string(z),
        parent);
    go->layer = layer;
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    r->material = layered ? LayeredMaterial() : MaterialFor(Surface(material));
    r->castShadows = layered;  // transparent ones would not anyway
    // Only batches that received shadowless shapes get a separate shadow mesh; the others cast
    // from the drawn mesh. If nothing is left to cast, shadows are turned off for the object.
    if (auto skip = shadowless_.find(mesh.get()); skip != shadowless_.end() && layered) {
      r->shadowMesh = CastingPart(*mesh, skip->second);
      r->castShadows = !r->shadowMesh->triangles.empty();
    }
    ++n;
  }
  batches_.clear();
  // The ranges are keyed by mesh address, so they must go together with the batches: a later mesh
  // could get the same address and inherit old ranges.
  shadowless_.clear();
  return n;
}

// Counts what is waiting to be flushed, so it is 0 right after Flush.
long long StaticBatcher::triangleCount() const {
  long long t = 0;
  for (auto& [key, mesh] : batches_) t += (long long)mesh->triangleCount();
  return t;
}

}  // namespace city
