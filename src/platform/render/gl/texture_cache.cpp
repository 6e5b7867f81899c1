#include "platform/render/gl/texture_cache.h"

#include <string>

#include <epoxy/gl.h>

#include "platform/render/procedural_texture.h"

namespace eng::gl {

namespace {
constexpr float kAnisotropy = 8;

// Mesa's software rasteriser filters anisotropically on the CPU at a cost
// of seconds per frame on the city's long grazing surfaces: there it stays off.
bool AnisotropyWorthIt() {
  static const bool worth = [] {
    if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") &&
        !epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
      return false;
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer.find("llvmpipe") == std::string::npos && renderer.find("softpipe") == std::string::npos;
  }();
  return worth;
}

// Mipmaps filtered trilinearly, repeating: each layer of an array tiles on
// its own, so a layered batch shows no seams where a texture repeats.
void Filter(GLenum target) {
  glGenerateMipmap(target);
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Facades and roads seen at grazing angles stay sharp instead of smearing.
  if (AnisotropyWorthIt()) {
    float most = 1;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, most < kAnisotropy ? most : kAnisotropy);
  }
}

}  // namespace

uint32_t TextureCache::Get(TextureKind kind) {
  uint32_t& id = ids_[size_t(kind)];
  if (id) return id;
  const TextureImage img = GenerateTexture(kind);
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.size, img.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  Filter(GL_TEXTURE_2D);
  return id;
}

uint32_t TextureCache::Array() {
  if (array_) return array_;
  glGenTextures(1, &array_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
  for (int k = 0; k < kTextureKinds; ++k) {
    const TextureImage img = GenerateTexture(TextureKind(k));
    if (k == 0)
      glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, img.size, img.size, kTextureKinds, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, k, img.size, img.size, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    img.rgba.data());
  }
  Filter(GL_TEXTURE_2D_ARRAY);
  return array_;
}

void TextureCache::Release() {
  for (auto& id : ids_)
    if (id) glDeleteTextures(1, &id);
  ids_ = {};
  if (array_) glDeleteTextures(1, &array_);
  array_ = 0;
}

}  // namespace eng::gl
