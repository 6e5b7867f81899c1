/*
 * Draws a UI draw list with OpenGL, over whatever is already in the bound framebuffer. Draw calls
 * Init on first use, uploads the list's vertices and indices, then issues one call per batch with
 * the texture from TextureFor, which keeps GL copies of the CPU textures up to date. Release
 * deletes the GL objects and Abandon only forgets them; after either, the next Draw builds them
 * again. These calls need the GL context current, except Abandon.
 */
#include "platform/ui/ui_gl_renderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "platform/core/log.h"
#include "platform/render/gl/program.h"
#include "platform/ui/ui_texture.h"

namespace eng {
namespace {

// Positions arrive in pixels from the bottom left and are mapped to -1..1: at a width of 1920, x =
// 960 lands on 0.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV) * vColor; }
)";

}  // namespace

bool UIGLRenderer::Init() {
  // A failure is remembered, so the program is not linked and logged again on each frame.
  if (ready_ || failed_) return ready_;
  program_ = gl::LinkProgram("ui", kVertex, kFragment);
  if (!program_) {
    Log("ui: no shader program; the UI is not drawn");
    failed_ = true;
    return false;
  }
  screenLoc_ = glGetUniformLocation(program_, "uScreen");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this binding and the attribute pointers below, so it must be bound
  // first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), (void*)offsetof(UIVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), (void*)offsetof(UIVertex, uv));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the colour bytes from 0..255 to 0..1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex), (void*)offsetof(UIVertex, rgba));
  glBindVertexArray(0);
  ready_ = true;
  return true;
}

uint32_t UIGLRenderer::TextureFor(const UITexture& t) {
  // An external texture never enters textures_, so Release does not delete it.
  if (t.externalTexture()) return t.externalTexture();
  Uploaded& u = textures_[&t];
  // Pixels are uploaded again only when the texture's version has moved on.
  if (u.name && u.version == t.version()) return u.name;
  if (!u.name) glGenTextures(1, &u.name);
  glBindTexture(GL_TEXTURE_2D, u.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  u.version = t.version();
  return u.name;
}

void UIGLRenderer::Draw(const DrawList& list, int screenW, int screenH) {
  if (list.indices().empty() || screenW <= 0 || screenH <= 0 || !Init()) return;
  // These three switches are noted so that they can be put back after drawing.
  GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the colour
  // factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, screenW, screenH);

  glUseProgram(program_);
  glUniform2f(screenLoc_, float(screenW), float(screenH));
  glUniform1i(glGetUniformLocation(program_, "uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices().size() * sizeof(UIVertex)), list.vertices().data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices().size() * sizeof(uint32_t)), list.indices().data(),
               GL_STREAM_DRAW);
  // With depth testing off, batch order decides what is on top, so later batches cover earlier
  // ones.
  for (const UIBatch& b : list.batches()) {
    if (!b.texture || b.indexCount == 0) continue;
    glBindTexture(GL_TEXTURE_2D, TextureFor(*b.texture));
    // The last argument is a byte offset into the bound index buffer: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                   (void*)(uintptr_t(b.firstIndex) * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
}

void UIGLRenderer::Release() {
  for (auto& [tex, u] : textures_)
    if (u.name) glDeleteTextures(1, &u.name);
  textures_.clear();
  // Without a finished Init there are no buffers or program to delete.
  if (ready_) {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
  }
  ready_ = false;
}

// Makes no GL calls, so it also works once the context is gone; the old names are dropped, not
// deleted.
void UIGLRenderer::Abandon() {
  textures_.clear();
  ready_ = false;
}

}  // namespace eng
