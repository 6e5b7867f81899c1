/*
 * Computes skinning matrices and world bounds for a mesh driven by bones. UpdateBoneBoxes caches,
 * per mesh and version, a box per bone in that bone's space and, through UpdateReach, a radius
 * about the top bone; GetBounds calls boundsKey, which refreshes both, before reading them. With
 * boundsFromReach set and a valid radius the bounds are a cube about the top bone, otherwise the
 * union of the placed bone boxes. Without a mesh or bones, the plain mesh renderer's bounds apply.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include <algorithm>
#include <array>

#include "platform/core/transform.h"

namespace eng {

void SkinnedMeshRenderer::SetBones(std::vector<Ref<Transform>> bones, std::vector<Matrix4> inverseBinds) {
  bones.resize(std::min<size_t>(bones.size(), kMaxBones));
  // Both lists end up the same length, so one index serves both: missing inverse binds become
  // identity and surplus ones are dropped.
  inverseBinds.resize(bones.size(), Matrix4(1.0f));
  bones_ = std::move(bones);
  inverseBinds_ = std::move(inverseBinds);
  // The mesh and its version may be unchanged, so the boxes are marked stale by hand.
  boxesMesh_ = nullptr;
  ForgetBounds();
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
  UpdateReach();
  // Each box starts inverted, so a bone that gets no vertex keeps lo.x > hi.x, which boundsKey and
  // GetBounds use to skip it.
  boneBoxes_.assign(bones_.size(), {Vector3(Mathf::Infinity), Vector3(-Mathf::Infinity)});
  for (size_t i = 0; i < mesh->vertices.size() && i < mesh->boneWeights.size(); ++i) {
    const Vector4& w = mesh->boneWeights[i];
    // The vertex counts only towards its heaviest bone: weights 0.2, 0.7, 0.1, 0 pick k = 1.
    const int k = int(std::max_element(&w[0], &w[0] + 4) - &w[0]);
    const size_t b = mesh->boneIndices[i][k];
    if (b >= bones_.size()) continue;
    const Vector3 p = Vector3(inverseBinds_[b] * Vector4(mesh->vertices[i], 1));
    boneBoxes_[b].first = glm::min(boneBoxes_[b].first, p);
    boneBoxes_[b].second = glm::max(boneBoxes_[b].second, p);
  }
}

void SkinnedMeshRenderer::UpdateReach() const {
  // The bones only turn (their local offsets stay), so a vertex is never
  // farther from the top bone than the offsets along its bone's chain plus
  // its distance from its bone's origin.
  topBone_ = -1;
  // Stays -1 on each early return below, which sends the bounds back to the bone boxes.
  reach_ = -1;
  auto index = [&](const Transform* t) {
    for (size_t b = 0; b < bones_.size(); ++b)
      if (bones_[b].get() == t) return int(b);
    return -1;
  };
  for (size_t b = 0; b < bones_.size() && topBone_ < 0; ++b) {
    const Transform* t = bones_[b].get();
    if (!t) return;
    bool under = false;
    for (const Transform* up = t->parent(); up && !under; up = up->parent()) under = index(up) >= 0;
    if (!under) topBone_ = int(b);
  }
  const Transform* top = topBone_ >= 0 ? bones_[size_t(topBone_)].get() : nullptr;
  // On the stack: a renderer's mesh may change any frame (a far car's look).
  std::array<float, kMaxBones> chain;  // SetBones keeps at most this many
  for (size_t b = 0; b < bones_.size(); ++b) {
    float length = 0;
    const Transform* t = bones_[b].get();
    // With offsets of 0.1 and 0.4 down to a bone, its chain is 0.5; a vertex 0.3 from that bone's
    // origin then gives a reach of 0.8.
    for (; t && t != top; t = t->parent()) length += glm::length(t->localPosition());
    if (!t) return;  // not under the top bone
    chain[b] = length;
  }
  float reach = 0;
  for (size_t i = 0; i < mesh->vertices.size() && i < mesh->boneWeights.size(); ++i)
    for (int k = 0; k < 4; ++k) {
      const size_t b = mesh->boneIndices[i][k];
      if (mesh->boneWeights[i][k] <= 0 || b >= bones_.size()) continue;
      const Vector3 p = Vector3(inverseBinds_[b] * Vector4(mesh->vertices[i], 1));
      reach = std::max(reach, chain[b] + glm::length(p));
    }
  reach_ = reach;
}

Renderer::BoundsKey SkinnedMeshRenderer::boundsKey() const {
  if (!mesh || bones_.empty()) return MeshRenderer::boundsKey();
  UpdateBoneBoxes();
  // Only the top bone's stamp enters the key, as the cube depends on no other bone's pose.
  if (boundsFromReach && reach_ >= 0)
    if (const Transform* top = bones_[size_t(topBone_)].get()) return {top->changeStamp(), mesh.get(), mesh->version()};
  uint64_t newest = 0;
  // Bones without vertices add nothing to the box, so their movement need not change the key.
  for (size_t b = 0; b < bones_.size(); ++b)
    if (const Transform* bone = bones_[b].get(); bone && boneBoxes_[b].first.x <= boneBoxes_[b].second.x)
      newest = std::max(newest, bone->changeStamp());
  return {newest, mesh.get(), mesh->version()};
}

void SkinnedMeshRenderer::GetBounds(Vector3& lo, Vector3& hi) const {
  if (!mesh || bones_.empty()) return MeshRenderer::GetBounds(lo, hi);
  // The key is taken before the bones are read: reading them cleans them, so
  // the next change of any of them gives a newer stamp.
  if (KeptBounds(boundsKey(), lo, hi)) return;
  if (boundsFromReach && reach_ >= 0)
    if (const Transform* top = bones_[size_t(topBone_)].get()) {
      // A tenth more, for the stretch of a ragdoll's springy joints.
      const Matrix4& m = top->localToWorldMatrix();
      // The columns' lengths are the scale along each axis; the largest is taken so the cube
      // covers all three. A reach of 0.8 at scale 2 gives a half size of 1.76.
      const float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
      const Vector3 half(reach_ * scale * 1.1f);
      const Vector3 at(m[3]);
      lo = at - half;
      hi = at + half;
      return Keep(lo, hi);
    }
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
  // No bone had both a live transform and a box, so the bounds shrink to a point.
  if (lo.x > hi.x) lo = hi = transform().position();
  Keep(lo, hi);
}

}  // namespace eng
