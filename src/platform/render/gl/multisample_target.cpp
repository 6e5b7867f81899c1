/*
 * Owns an offscreen framebuffer with multisampled colour and depth, which is drawn into and then
 * resolved to the default framebuffer. Ensure comes first and rebuilds only when the size or
 * sample count changes; ResolveToScreen then copies the colour, leaving framebuffer 0 bound.
 */
#include "platform/render/gl/multisample_target.h"

#include <string>

#include <epoxy/gl.h>

#include "platform/core/log.h"

namespace eng::gl {

bool MultisampleTarget::Ensure(int width, int height, int samples) {
  if (fbo_ && width == width_ && height == height_ && samples == samples_) return true;
  // Also zeroes the ids, so a failure below leaves no target that a later call could take for a
  // match.
  Release();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  if (samples > maxSamples) {
    Log("render: at most " + std::to_string(maxSamples) + " samples per pixel, no anti-aliasing");
    return false;
  }
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log("render: no " + std::to_string(samples) + "x multisampled framebuffer");
    Release();
    return false;
  }
  // Recorded only once the framebuffer is complete, as the early return above trusts these values.
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

void MultisampleTarget::ResolveToScreen() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Resolving samples needs source and destination rectangles of equal size, so this cannot scale.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void MultisampleTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // With the ids at zero, a repeated Release deletes nothing.
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = samples_ = 0;
}

}  // namespace eng::gl
