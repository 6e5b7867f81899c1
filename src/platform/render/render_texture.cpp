/*
 * Creates a render texture's GL objects on the first request in a given context and deletes them
 * in the destructor, using the context generation to tell whether the stored names still apply.
 */
#include "platform/render/render_texture.h"

#include <epoxy/gl.h>

#include "platform/render/gl/device.h"
#include "platform/render/gl/render_target.h"

namespace eng {

RenderTexture::~RenderTexture() {
  // Names from an earlier context are left alone: in the current one the same numbers could belong
  // to other objects.
  if (generation_ != 0 && generation_ == gl::contextGeneration) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &colorTex_);
    glDeleteRenderbuffers(1, &depthRb_);
  }
}

namespace gl {

uint32_t RenderTextureFbo(RenderTexture& rt) {
  if (rt.generation_ == contextGeneration && rt.fbo_) return rt.fbo_;
  rt.generation_ = contextGeneration;
  glGenTextures(1, &rt.colorTex_);
  glBindTexture(GL_TEXTURE_2D, rt.colorTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter reads mipmaps, and with only level 0 present the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &rt.depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, rt.depthRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt.width(), rt.height());
  glGenFramebuffers(1, &rt.fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, rt.fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.colorTex_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.depthRb_);
  return rt.fbo_;
}

}  // namespace gl
}  // namespace eng
