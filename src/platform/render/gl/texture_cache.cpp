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
}  // namespace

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
  // Facades and roads seen at grazing angles stay sharp instead of smearing.
  if (AnisotropyWorthIt()) {
    float most = 1;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, most < kAnisotropy ? most : kAnisotropy);
  }
  return id;
}

void TextureCache::Release() {
  for (auto& id : ids_)
    if (id) glDeleteTextures(1, &id);
  ids_ = {};
}

}  // namespace eng::gl
