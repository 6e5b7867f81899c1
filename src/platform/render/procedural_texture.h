#pragma once
// The procedural textures, made on the CPU as square RGBA8 images that tile.
// They are near white where the material colour should show unchanged, so
// one texture serves every tint.
#include <cstdint>
#include <vector>

#include "platform/render/material.h"

namespace eng {

struct TextureImage {
  int size = 0;                 // width and height in pixels
  std::vector<uint8_t> rgba;    // rows from v = 0
};

TextureImage GenerateTexture(TextureKind kind, int size = 256);

}  // namespace eng
