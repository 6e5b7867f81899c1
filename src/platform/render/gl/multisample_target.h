#pragma once
// An off-screen multisampled colour and depth buffer at the screen's size:
// the screen cameras draw into it and it is resolved onto the window's
// framebuffer, so anti-aliasing can be switched with the quality level
// without making the window again.
#include <cstdint>

namespace eng::gl {

class MultisampleTarget {
 public:
  // Makes or resizes the buffers; false (and no target) when the driver
  // cannot give that many samples.
  bool Ensure(int width, int height, int samples);
  uint32_t fbo() const { return fbo_; }
  // Copies the resolved pixels onto the window's framebuffer.
  void ResolveToScreen() const;
  void Release();

 private:
  uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace eng::gl
