#pragma once
// Triangles of one UI frame in screen pixels, in draw order, split into
// batches by texture. Built on the CPU (headless too); the GL renderer
// only uploads and draws it.
#include <cstdint>
#include <vector>

#include "platform/core/math/math.h"
#include "platform/render/color.h"

namespace eng {

class UITexture;

struct UIVertex {
  Vector2 position;
  Vector2 uv;
  uint32_t rgba;  // packed 8-bit colour, r in the lowest byte
};

struct UIBatch {
  const UITexture* texture;  // null: the glyph atlas (its white texel for plain fills)
  uint32_t firstIndex, indexCount;
};

class DrawList {
 public:
  void Clear();
  // A quad with corners given counter-clockwise from the bottom left.
  void Quad(const UITexture* texture, const Vector2 (&corners)[4], Vector2 uvMin, Vector2 uvMax,
            Color color);
  void Quad(const UITexture* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
            Color color);
  // A triangle fan around corners[0] (used by radial fills).
  void Fan(const UITexture* texture, const Vector2* points, const Vector2* uvs, int count, Color color);

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<UIBatch>& batches() const { return batches_; }
  size_t quadCount() const { return indices_.size() / 6; }

  static uint32_t Pack(Color c);

 private:
  void UseTexture(const UITexture* texture);
  std::vector<UIVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UIBatch> batches_;
};

}  // namespace eng
