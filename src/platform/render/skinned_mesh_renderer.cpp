#include "platform/render/skinned_mesh_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace eng {

void SkinnedMeshRenderer::SetBones(std::vector<Ref<Transform>> bones, std::vector<Matrix4> inverseBinds) {
  bones.resize(std::min<size_t>(bones.size(), kMaxBones));
  inverseBinds.resize(bones.size(), Matrix4(1.0f));
  bones_ = std::move(bones);
  inverseBinds_ = std::move(inverseBinds);
  boxesMesh_ = nullptr;
}

void SkinnedMeshRenderer::SkinMatrices(std::array<Matrix4, kMaxBones>& out) const {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const Transform* bone = bones_[i].get();
    out[i] = bone ? bone->localToWorldMatrix() * inverseBinds_[i] : transform().localToWorldMatrix();
  }
}

Vector3 SkinnedMeshRenderer::SkinnedVertex(size_t i) const {
  std::array<Matrix4, kMaxBones> m;
  SkinMatrices(m);
  const Vector4 p(mesh->vertices[i], 1);
  if (i >= mesh->boneWeights.size()) return Vector3(transform().localToWorldMatrix() * p);
  Vector3 sum{0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    const float w = mesh->boneWeights[i][k];
    const size_t b = mesh->boneIndices[i][k];
    if (w > 0 && b < bones_.size()) sum += w * Vector3(m[b] * p);
  }
  return sum;
}

void SkinnedMeshRenderer::UpdateBoneBoxes() const {
  if (boxesMesh_ == mesh.get() && boxesVersion_ == mesh->version()) return;
  boxesMesh_ = mesh.get();
  boxesVersion_ = mesh->version();
  boneBoxes_.assign(bones_.size(), {Vector3(Mathf::Infinity), Vector3(-Mathf::Infinity)});
  for (size_t i = 0; i < mesh->vertices.size() && i < mesh->boneWeights.size(); ++i) {
    const Vector4& w = mesh->boneWeights[i];
    const int k = int(std::max_element(&w[0], &w[0] + 4) - &w[0]);
    const size_t b = mesh->boneIndices[i][k];
    if (b >= bones_.size()) continue;
    const Vector3 p = Vector3(inverseBinds_[b] * Vector4(mesh->vertices[i], 1));
    boneBoxes_[b].first = glm::min(boneBoxes_[b].first, p);
    boneBoxes_[b].second = glm::max(boneBoxes_[b].second, p);
  }
}

void SkinnedMeshRenderer::GetBounds(Vector3& lo, Vector3& hi) const {
  if (!mesh || bones_.empty()) return MeshRenderer::GetBounds(lo, hi);
  UpdateBoneBoxes();
  lo = Vector3(Mathf::Infinity);
  hi = Vector3(-Mathf::Infinity);
  for (size_t b = 0; b < bones_.size(); ++b) {
    const auto& [boxLo, boxHi] = boneBoxes_[b];
    const Transform* bone = bones_[b].get();
    if (!bone || boxLo.x > boxHi.x) continue;
    Vector3 boneLo, boneHi;
    TransformBox(bone->localToWorldMatrix(), boxLo, boxHi, boneLo, boneHi);
    lo = glm::min(lo, boneLo);
    hi = glm::max(hi, boneHi);
  }
  if (lo.x > hi.x) lo = hi = transform().position();
}

}  // namespace eng
