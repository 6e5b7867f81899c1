#pragma once
// A CPU-side RGBA image the UI draws from (procedural sprites, the glyph
// atlas). The GL renderer uploads it when `version` changes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class UITexture {
 public:
  UITexture(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height * 4, 0) {}
  virtual ~UITexture() = default;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  uint8_t* pixel(int x, int y) { return &pixels_[(size_t(y) * width_ + x) * 4]; }
  uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }
  // A texture owned elsewhere (a camera's render target), drawn as is.
  uint32_t externalTexture() const { return external_; }
  void SetExternal(uint32_t glTexture) { external_ = glTexture; }

 protected:
  void Resize(int width, int height);

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  uint32_t external_ = 0;
};

}  // namespace eng
