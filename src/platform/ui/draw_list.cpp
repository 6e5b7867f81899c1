/*
 * Appends quads and fans to shared vertex and index arrays, and extends the last batch as long as
 * the texture stays the same.
 */
#include "platform/ui/draw_list.h"

#include <algorithm>

namespace eng {

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

uint32_t DrawList::Pack(Color c) {
  // Adding 0.5 rounds to nearest: 0.5 becomes 128, and opaque red packs to 0xFF0000FF.
  auto b = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}

void DrawList::UseTexture(const UITexture* texture) {
  // Only the last batch is compared, because merging with an earlier one would change the draw
  // order: textures A, B, A make three batches.
  if (batches_.empty() || batches_.back().texture != texture)
    batches_.push_back({texture, uint32_t(indices_.size()), 0});
}

void DrawList::Quad(const UITexture* texture, const Vector2 (&corners)[4], Vector2 uvMin, Vector2 uvMax,
                    Color color) {
  const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  Quad(texture, corners, uvs, color);
}

void DrawList::Quad(const UITexture* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
                    Color color) {
  // Leaving before UseTexture keeps an invisible quad from opening an empty batch or splitting a
  // run.
  if (color.a <= 0.0f) return;
  UseTexture(texture);
  uint32_t base = uint32_t(vertices_.size());
  uint32_t rgba = Pack(color);
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], rgba});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  batches_.back().indexCount += 6;
}

void DrawList::Fan(const UITexture* texture, const Vector2* points, const Vector2* uvs, int count, Color color) {
  if (color.a <= 0.0f || count < 3) return;
  UseTexture(texture);
  uint32_t base = uint32_t(vertices_.size());
  uint32_t rgba = Pack(color);
  for (int i = 0; i < count; ++i) vertices_.push_back({points[i], uvs[i], rgba});
  // Each triangle joins the first point to one outer edge, so 5 points give 3 triangles and 9
  // indices.
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
  batches_.back().indexCount += uint32_t(count - 2) * 3;
}

}  // namespace eng
