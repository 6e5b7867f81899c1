#pragma once
// Draws a UI draw list with OpenGL 3.3 core: one dynamic vertex buffer, a
// small shader (texture times vertex colour), textures uploaded from the
// CPU images when their version changes.
#include <cstdint>
#include <unordered_map>

#include "platform/ui/draw_list.h"

namespace eng {

class UIGLRenderer {
 public:
  UIGLRenderer() = default;
  ~UIGLRenderer() = default;
  // Draws over the current framebuffer with alpha blending, no depth test;
  // leaves the blend, depth and cull state as it found them.
  void Draw(const DrawList& list, int screenW, int screenH);
  // Frees the GL objects (the context must be current).
  void Release();
  // Forgets the GL objects without touching GL (context already gone).
  void Abandon();

 private:
  bool Init();
  uint32_t TextureFor(const UITexture& t);

  struct Uploaded {
    uint32_t name = 0;
    uint64_t version = 0;
  };
  bool ready_ = false, failed_ = false;
  uint32_t program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  int screenLoc_ = -1;
  std::unordered_map<const UITexture*, Uploaded> textures_;
};

}  // namespace eng
