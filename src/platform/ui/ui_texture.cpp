/*
 * Resizing discards the old image, leaves zeroed pixels and raises the version.
 */
#include "platform/ui/ui_texture.h"

namespace eng {

void UITexture::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * height * 4, 0);
  MarkChanged();
}

}  // namespace eng
