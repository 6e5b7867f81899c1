#include "platform/render/gl/texture_cache.h"

#include <epoxy/gl.h>

#include "platform/render/procedural_texture.h"

namespace eng::gl {

uint32_t TextureCache::Get(TextureKind kind) {
  uint32_t& id = ids_[size_t(kind)];
  if (id) return id;
  const TextureImage img = GenerateTexture(kind);
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.size, img.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

void TextureCache::Release() {
  for (auto& id : ids_)
    if (id) glDeleteTextures(1, &id);
  ids_ = {};
}

}  // namespace eng::gl
