/*
 * Turns the live particles of every active system into one sorted stream of quads and uploads it.
 * Init records the vertex layout in a vertex array that Build binds again later, so Init must run
 * before Build. Build gathers references into order_, sorts them, expands each into four vertices
 * in vertices_, and returns the index count for the caller's draw. Both vectors keep their memory
 * between calls, while the index buffer is refilled just when it is too small.
 */
#include "platform/render/gl/particle_batch.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/render/particle_system.h"

namespace eng::gl {

void ParticleBatch::Init() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  constexpr GLsizei stride = 9 * sizeof(float);  // position, uv, colour
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  // No array feeds attribute 1, so a shader that reads a normal there gets this constant, pointing
  // up.
  glVertexAttrib3f(1, 0, 1, 0);
}

void ParticleBatch::Release() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
  vao_ = vbo_ = ebo_ = 0;
  // Zero makes the first Build after another Init fill the new, empty index buffer.
  indexCapacity_ = 0;
}

int ParticleBatch::Build(const Vector3& right, const Vector3& up, const Vector3& cameraPos) {
  // Far particles first so the soft edges blend over what lies behind.
  order_.clear();
  for (const ParticleSystem* ps : ParticleSystem::all()) {
    if (!ps->isActiveAndEnabled()) continue;
    const auto& parts = ps->particles();
    for (uint32_t i = 0; i < parts.size(); ++i)
      order_.push_back({Vec3::SqrMagnitude(parts[i].position - cameraPos), ps, i});
  }
  if (order_.empty()) return 0;
  std::sort(order_.begin(), order_.end(), [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });

  vertices_.clear();
  for (const Sorted& o : order_) {
    const auto* ps = static_cast<const ParticleSystem*>(o.system);
    const auto& p = ps->particles()[o.index];
    // A lifetime of zero counts as fully aged, which gives alpha 0 instead of a division by zero.
    const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
    const float half = p.size * (0.6f + 0.8f * life) * 0.5f;
    const Color c = ps->startColor;
    // Fades in quickly, then out: the ramp starts at 0.2 and reaches 1 at life 0.1, while (1 -
    // life) falls to 0 at the end.
    const float alpha = c.a * (1 - life) * std::min(1.0f, life * 8 + 0.2f);
    const Vector3 r = right * half, u = up * half;
    const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      const float v[9] = {corners[k].x, corners[k].y, corners[k].z, uvs[k][0], uvs[k][1], c.r, c.g, c.b, alpha};
      vertices_.insert(vertices_.end(), v, v + 9);
    }
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
  const size_t quads = order_.size();
  // Capacity counts indices, not quads: 100 quads reserve 1200, so there is no new upload until
  // more than 200 quads are needed.
  if (quads * 6 > indexCapacity_) {
    // The index pattern never changes; grow it to twice what is needed.
    indexCapacity_ = quads * 12;
    std::vector<uint32_t> idx;
    idx.reserve(indexCapacity_);
    for (uint32_t q = 0; q < indexCapacity_ / 6; ++q)
      for (uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) idx.push_back(q * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  }
  return int(quads * 6);
}

}  // namespace eng::gl
