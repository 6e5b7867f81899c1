#pragma once
// An off-screen colour and depth target a camera can draw into (maps). The
// GPU objects are made on first use by a camera with a GL context.
#include <cstdint>

namespace eng {

class RenderTexture;
namespace gl {
uint32_t RenderTextureFbo(RenderTexture& rt);
}

class RenderTexture {
 public:
  RenderTexture(int width, int height) : width_(width), height_(height) {}
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // GL texture name of the colour target (0 until first drawn), for the UI.
  uint32_t glTexture() const { return colorTex_; }

 private:
  friend uint32_t gl::RenderTextureFbo(RenderTexture& rt);
  int width_, height_;
  uint32_t fbo_ = 0, colorTex_ = 0, depthRb_ = 0;
  uint32_t generation_ = 0;  // the GL context they belong to
};

}  // namespace eng
