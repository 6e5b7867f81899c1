#pragma once
// GL textures of the procedural kinds, generated on first use.
#include <array>
#include <cstdint>

#include "platform/render/material.h"

namespace eng::gl {

class TextureCache {
 public:
  uint32_t Get(TextureKind kind);
  void Release();

 private:
  std::array<uint32_t, 16> ids_{};
};

}  // namespace eng::gl
