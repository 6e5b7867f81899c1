#pragma once
// GL textures of the procedural kinds, generated on first use: one texture
// per kind, and an array of them all for layered materials.
#include <array>
#include <cstdint>

#include "platform/render/material.h"

namespace eng::gl {

class TextureCache {
 public:
  uint32_t Get(TextureKind kind);
  // A 2D array with every kind at the layer of its number (white for None).
  uint32_t Array();
  void Release();

 private:
  std::array<uint32_t, kTextureKinds> ids_{};
  uint32_t array_ = 0;
};

}  // namespace eng::gl
