/*
 * Keeps one interleaved vertex buffer and one index buffer per mesh, created on first use and
 * stored on the mesh itself. For compares the context generation and the mesh version with those
 * of the last upload: a new generation makes new GL objects, and either difference uploads
 * everything again. Release applies the same generation check before deleting.
 */
#include "platform/render/gl/mesh_buffers.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/render/gl/device.h"
#include "platform/render/mesh.h"

namespace eng::gpu {

void MeshBuffersDeleter::operator()(MeshBuffers* b) const {
  b->Release();
  delete b;
}

void MeshBuffers::Release() {
  // Objects of a context that is gone went with it.
  if (generation != 0 && generation == gl::contextGeneration) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
  }
  vao = vbo = ebo = 0;
  generation = 0;
}

MeshBuffers& MeshBuffers::For(const Mesh& m, std::vector<float>& scratch) {
  // A new entry has generation 0, which differs from that of a live context, so it falls through
  // to creation below.
  if (!m.gpu_) m.gpu_.reset(new MeshBuffers);
  MeshBuffers& b = *m.gpu_;
  if (b.generation == gl::contextGeneration && b.version == m.version()) return b;
  if (b.generation != gl::contextGeneration) {
    b.generation = gl::contextGeneration;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ebo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    // The vertex array remembers this binding, so binding vao alone brings the indices back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
  }
  // Interleave: missing normals point up, missing uvs are 0, missing colours
  // white; skinned meshes add four bone indices and four weights, meshes
  // of a layered material their vertices' layers.
  const size_t n = m.vertices.size();
  const bool skinned = m.boneWeights.size() == n && m.boneIndices.size() == n && n > 0;
  const bool layered = m.layers.size() == n && n > 0;
  // In floats: a skinned, layered vertex takes 12 + 8 + 1 = 21, a stride of 84 bytes.
  const size_t width = 12 + (skinned ? 8 : 0) + (layered ? 1 : 0);
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  const int sizes[7] = {3, 3, 2, 4, 4, 4, 1};
  const bool used[7] = {true, true, true, true, skinned, skinned, layered};
  size_t offset = 0;
  for (GLuint i = 0; i < 7; ++i) {
    // The vertex array outlives a change of layout, so an attribute enabled by an earlier upload
    // has to be turned off.
    if (!used[i]) {
      glDisableVertexAttribArray(i);
      continue;
    }
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, GLsizei(width * sizeof(float)),
                          reinterpret_cast<void*>(offset));
    // Attributes in use are packed without gaps: without skinning, the layer follows the colour at
    // byte 48.
    offset += size_t(sizes[i]) * sizeof(float);
  }
  scratch.resize(n * width);
  for (size_t i = 0; i < n; ++i) {
    float* v = &scratch[i * width];
    const Vector3 p = m.vertices[i];
    const Vector3 nr = i < m.normals.size() ? m.normals[i] : Vector3{0, 1, 0};
    const Vector2 t = i < m.uv.size() ? m.uv[i] : Vector2{0, 0};
    const Color c = i < m.colors.size() ? m.colors[i] : Color{};
    const float row[12] = {p.x, p.y, p.z, nr.x, nr.y, nr.z, t.x, t.y, c.r, c.g, c.b, c.a};
    v = std::copy(row, row + 12, v);
    if (skinned) {
      for (int k = 0; k < 4; ++k) *v++ = float(m.boneIndices[i][size_t(k)]);
      for (int k = 0; k < 4; ++k) *v++ = m.boneWeights[i][k];
    }
    if (layered) *v = m.layers[i];
  }
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch.size() * sizeof(float)), scratch.data(), GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.triangles.size() * sizeof(uint32_t)), m.triangles.data(),
               GL_DYNAMIC_DRAW);
  b.indexCount = int(m.triangles.size());
  b.version = m.version();
  return b;
}

}  // namespace eng::gpu
