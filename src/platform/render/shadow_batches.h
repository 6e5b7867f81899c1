#pragma once
// Shadow casters merged in world space: the depth pass needs nothing but
// positions, so casters of any material share a draw. Every settled caster
// of a visibility cell goes into the cell's mesh, made again only when the
// cell's members change; the movers the sun sees go into one mesh made
// afresh each frame, all but the skinned ones, which the GPU poses. A
// cell's triangles are kept in square tiles of the ground, tile after tile,
// so the sun's view draws only the tiles it holds, still in one call.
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
  static constexpr float kTileSize = 24;  // metres

  // The triangles of one tile: indices [first, first + count) of the
  // batch's triangle list, inside the box lo-hi.
  struct Tile {
    Vector3 lo, hi;
    uint32_t first, count;
  };
  struct Batch {
    uint64_t version = ~0ull;  // of the cell it was made from
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::vector<Tile> tiles;
  };

  // Brings the batches up to the grid's cells (index for index).
  void Refresh(const VisibilityGrid& grid);
  // Sorts the mesh's triangles into tiles, tile after tile, and lists them.
  static void SortIntoTiles(Mesh& mesh, std::vector<Tile>& tiles);
  const std::vector<Batch>& batches() const { return batches_; }

  // The mesh renderer behind r when it casts a shadow, else null.
  static const MeshRenderer* Caster(const Renderer& r);
  // The casting movers whose bounds meet the frustum, into out (not skinned ones).
  static void MergeMovers(const VisibilityGrid& grid, const Frustum& frustum, Mesh& out);

 private:
  std::vector<Batch> batches_;
};

}  // namespace eng
