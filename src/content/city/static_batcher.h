#pragma once
// Merges static shapes into one mesh per render layer and map sector for
// the opaque surfaces (in the layered material, each vertex on its
// surface's layer) and one per transparent material, so a sector draws in
// a call or two and far sectors are culled. Small things go to a render
// layer of their own in smaller cells, where the camera's per-layer
// distances can drop the far ones: the city's benches and the breakable
// props share those cells, so a cell draws once per material.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "content/city/city_materials.h"
#include "platform/core/math/math.h"
#include "platform/render/mesh.h"

namespace eng { class Transform; }

namespace city {

// Where an added shape went: its batch and its indices in the batch's
// triangle list.
struct BatchedPart {
  std::shared_ptr<eng::Mesh> batch;
  uint32_t first = 0, count = 0;
};

class StaticBatcher {
 public:
  static constexpr float kSectorSize = 300.0f;
  static constexpr float kSmallCell = 64.0f;  // the small props' cells

  // Shapes added from now on go to this render layer, in square cells of
  // `cell` metres (one size per layer).
  void SetLayer(int layer, float cell = kSectorSize);
  // Whether shapes added from now on cast shadows (they do by default).
  // Flat ground need not: nothing lies under it, and left out of the sun's
  // shadow map it costs nothing there. A batch with such shapes casts from
  // a mesh of the others.
  void SetCastsShadows(bool casts) { casts_ = casts; }

  // A box by its corners, with texture coordinates in units of uvTile
  // metres (horizontal, vertical) on the sides and on the top.
  void AddBox(Surface s, const eng::Vector3& min, const eng::Vector3& max, const eng::Color& tint = {},
              eng::Vector2 uvTile = {1, 1});
  // A flat rectangle facing up at height y.
  void AddQuad(Surface s, float minX, float minZ, float maxX, float maxZ, float y, const eng::Color& tint = {});
  // A flat rectangle facing down at height y: the underside of a box seen
  // from below (a ceiling, an upper floor), which boxes leave out.
  void AddUnderside(Surface s, float minX, float minZ, float maxX, float maxZ, float y, const eng::Color& tint = {});
  // Any mesh, placed by m; the sector is that of the placed origin.
  BatchedPart Add(Surface s, const eng::Mesh& mesh, const eng::Matrix4& m, const eng::Color& tint = {});

  // One object with a MeshRenderer per non-empty batch, on its layer, under parent.
  int Flush(eng::Transform* parent);
  long long triangleCount() const;

 private:
  std::shared_ptr<eng::Mesh>& Batch(Surface s, float x, float z);
  // Notes the triangles added to m since `first` as casting no shadow
  // when shapes are set so.
  void NoteShadowless(const eng::Mesh& m, size_t first);
  void AddFace(eng::Mesh& m, eng::Vector3 o, eng::Vector3 u, eng::Vector3 v, eng::Vector3 n,
               const eng::Color& c, eng::Vector2 uvTile);
  static constexpr int kLayered = -1;  // the batch's material: the layered one, or a transparent surface's
  std::map<std::tuple<int, int, int, int>, std::shared_ptr<eng::Mesh>> batches_;  // layer, material, cell x, z
  // Per batch, the [first, end) ranges of its triangle list that cast no shadow.
  std::map<const eng::Mesh*, std::vector<std::pair<uint32_t, uint32_t>>> shadowless_;
  int layer_ = 0;
  bool casts_ = true;
  float cell_ = kSectorSize;
};

}  // namespace city
