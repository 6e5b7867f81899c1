#pragma once
// A mesh deformed by bones: each vertex follows up to four bone transforms
// by its weights (the renderer skins on the GPU). The bones are ordinary
// transforms that animation poses and ragdoll bodies move.
#include <array>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/renderers.h"

namespace eng {

class Transform;

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  static constexpr int kMaxBones = 32;

  // Bounds from the bones' reach instead of their pose: a cube round the
  // top bone (the one every other bone hangs from) as wide as the farthest
  // vertex could get with every limb stretched out, plus a margin. Looser,
  // but it costs one bone position, so a crowd of people is cheap to cull.
  bool boundsFromReach = false;

  // Bones in the order of the mesh's bone indices, and for each the matrix
  // from the mesh's bind space into the bone's space at bind time.
  void SetBones(std::vector<Ref<Transform>> bones, std::vector<Matrix4> inverseBinds);
  size_t boneCount() const { return bones_.size(); }
  const std::vector<Ref<Transform>>& bones() const { return bones_; }

  // World matrices bind space -> world of every bone, as drawn now.
  void SkinMatrices(std::array<Matrix4, kMaxBones>& out) const;
  // Where vertex i of the mesh is drawn now, in world space.
  Vector3 SkinnedVertex(size_t i) const;

  // The union of each bone's box of the vertices it mostly carries, posed.
  void GetBounds(Vector3& boundsMin, Vector3& boundsMax) const override;
  // The bones move the bounds, not the renderer's own transform: the key
  // follows the newest change stamp of the bones that carry vertices (a
  // bone's stamp moves when it or a parent changes after being read).
  BoundsKey boundsKey() const override;

 private:
  void UpdateBoneBoxes() const;
  void UpdateReach() const;
  std::vector<Ref<Transform>> bones_;
  std::vector<Matrix4> inverseBinds_;
  // In each bone's own space; empty boxes have lo > hi.
  mutable std::vector<std::pair<Vector3, Vector3>> boneBoxes_;
  mutable uint64_t boxesVersion_ = 0;
  mutable const Mesh* boxesMesh_ = nullptr;
  // The reach bounds: the top bone, and how far from it a vertex can be
  // (below 0: the bones hang from no single top bone; exact bounds then).
  mutable int topBone_ = -1;
  mutable float reach_ = -1;
};

}  // namespace eng
