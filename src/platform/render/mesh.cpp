/*
 * Edits a mesh's CPU arrays and keeps its bounding box up to date. Clear, RecalculateNormals and
 * Append end in MarkChanged, which raises version_; UpdateBounds compares that number with the one
 * it last saw and rescans the vertices just when they differ. Code that writes the public arrays
 * directly must call MarkChanged itself, or the old bounds stay in use.
 */
#include "platform/render/mesh.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

namespace eng {

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  tangents.clear();
  layers.clear();
  boneIndices.clear();
  boneWeights.clear();
  triangles.clear();
  MarkChanged();
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{0, 0, 0});
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // The cross product is left unnormalised: its length is twice the triangle's area, so large
    // faces weigh more in a shared vertex's normal.
    Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) n = Vec3::Normalized(n);
  MarkChanged();
}

void Mesh::UpdateBounds() const {
  // version_ starts at 1 and boundsVersion_ at 0, so the first query computes.
  if (boundsVersion_ == version_) return;
  boundsVersion_ = version_;
  if (vertices.empty()) {
    boundsMin_ = boundsMax_ = Vector3{0, 0, 0};
    return;
  }
  boundsMin_ = boundsMax_ = vertices[0];
  for (const auto& v : vertices) {
    boundsMin_ = glm::min(boundsMin_, v);
    boundsMax_ = glm::max(boundsMax_, v);
  }
}

Vector3 Mesh::boundsMin() const {
  UpdateBounds();
  return boundsMin_;
}
Vector3 Mesh::boundsMax() const {
  UpdateBounds();
  return boundsMax_;
}

void Mesh::Append(const Mesh& src, const Matrix4& m, const Color& tint) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 turns
  // (1, 1, 0) into (0.5, 1, 0) before normalising. The matrix must be invertible.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(m));
  // Keep the optional arrays aligned with the vertices once either side has them.
  const bool withColors = !colors.empty() || !src.colors.empty() || tint != Color{};
  if (withColors && colors.size() < base) colors.resize(base, Color{});
  // A source without uvs leaves this array short; the gap is filled here when a later source
  // brings some. Normals work the same way.
  if (uv.size() < base && !src.uv.empty()) uv.resize(base, Vector2{0, 0});
  if (normals.size() < base && !src.normals.empty()) normals.resize(base, Vector3{0, 1, 0});
  const bool withLayers = !layers.empty() || !src.layers.empty();
  if (withLayers) layers.resize(base, 0.0f);
  for (size_t i = 0; i < src.vertices.size(); ++i) {
    vertices.push_back(Vector3(m * Vector4(src.vertices[i], 1)));
    if (i < src.normals.size()) normals.push_back(Vec3::Normalized(normalMatrix * src.normals[i]));
    if (i < src.uv.size()) uv.push_back(src.uv[i]);
    if (withColors) colors.push_back((i < src.colors.size() ? src.colors[i] : Color{}) * tint);
    if (withLayers) layers.push_back(i < src.layers.size() ? src.layers[i] : 0.0f);
  }
  // A mirroring transform flips the winding; swap two indices to keep faces outward.
  const bool flip = glm::determinant(glm::mat3(m)) < 0;
  // With base 10, triangle 0, 1, 2 becomes 10, 11, 12, or 10, 12, 11 when mirrored.
  for (size_t i = 0; i + 2 < src.triangles.size(); i += 3) {
    triangles.push_back(base + src.triangles[i]);
    triangles.push_back(base + src.triangles[i + (flip ? 2 : 1)]);
    triangles.push_back(base + src.triangles[i + (flip ? 1 : 2)]);
  }
  MarkChanged();
}

}  // namespace eng
