#pragma once
// Shadow casters merged in world space: the depth pass needs nothing but
// positions, so casters of any material share a draw. Every settled caster
// of a visibility cell goes into the cell's mesh, made again only when the
// cell's members change; the movers the sun sees go into one mesh made
// afresh each frame, all but the skinned ones, which the GPU poses.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/mesh.h"

namespace eng {

class Renderer;
class MeshRenderer;
class VisibilityGrid;
struct Frustum;

class ShadowBatches {
 public:
  struct Batch {
    uint64_t version = ~0ull;  // of the cell it was made from
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  };

  // Brings the batches up to the grid's cells (index for index).
  void Refresh(const VisibilityGrid& grid);
  const std::vector<Batch>& batches() const { return batches_; }

  // The mesh renderer behind r when it casts a shadow, else null.
  static const MeshRenderer* Caster(const Renderer& r);
  // The casting movers whose bounds meet the frustum, into out (not skinned ones).
  static void MergeMovers(const VisibilityGrid& grid, const Frustum& frustum, Mesh& out);

 private:
  std::vector<Batch> batches_;
};

}  // namespace eng
