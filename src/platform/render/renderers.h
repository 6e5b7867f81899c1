#pragma once
// Renderers put something on screen for their object. Every enabled renderer
// of an active object takes part in the visibility pass each frame, with or
// without a window.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace eng {

// The world box around a local box placed by m.
void TransformBox(const Matrix4& m, const Vector3& localLo, const Vector3& localHi, Vector3& lo, Vector3& hi);
// The world box round all that a local box placed by m sweeps in a whole
// turn about the unit axis through `at`.
void SpinBox(const Matrix4& m, const Vector3& localLo, const Vector3& localHi, const Vector3& at, const Vector3& axis,
             Vector3& lo, Vector3& hi);

class Renderer : public Component {
 public:
  // What the world bounds follow: equal keys, equal bounds.
  struct BoundsKey {
    uint64_t transformStamp = 0;
    const void* shape = nullptr;
    uint64_t shapeVersion = kNone;
    static constexpr uint64_t kNone = ~0ull;  // no key taken yet
    bool operator==(const BoundsKey&) const = default;
  };

  ~Renderer() override;
  bool castShadows = true;
  bool receiveShadows = true;

  // Inside the view of some enabled camera during the last rendered frame.
  bool isVisible() const { return visible_; }
  // World-space axis-aligned bounds.
  virtual void GetBounds(Vector3& boundsMin, Vector3& boundsMax) const = 0;
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;

  void OnEnable() override;
  void OnDisable() override;

  uint64_t id() const { return id_; }

  // The key of the current bounds. By default a fresh key each call: a kind
  // of renderer that cannot tell counts as always moving.
  virtual BoundsKey boundsKey() const;

 protected:
  Renderer();

 private:
  friend class RenderSystem;
  friend class VisibilityGrid;
  uint64_t id_;
  bool visible_ = false;
  int registryIndex_ = -1;
  // Place in the visibility grid: a cell (or -1 on the movers' list), the
  // index in that list, the key it was placed with, frames since it moved,
  // and whether it moved after once settling (it then stays a mover).
  int gridCell_ = -1;
  int gridIndex_ = -1;                 // on the movers' list; 0 in a cell
  Renderer* gridPrev_ = nullptr;       // neighbours in the cell's list
  Renderer* gridNext_ = nullptr;
  BoundsKey gridKey_;
  Vector3 gridMin_{0, 0, 0}, gridMax_{0, 0, 0};  // the bounds under gridKey_
  int gridLayer_ = -1;
  int quietFrames_ = 0;
  bool restless_ = false;
};

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;  // shared with other renderers
  // Drawn in the shadow pass instead of the mesh when set: the part of the
  // mesh that can cast a shadow anyone sees (a city sector without its flat
  // ground), or a skinned model split by material casting all its parts in
  // one draw from its first part (the others cast nothing).
  std::shared_ptr<Mesh> shadowMesh;

  // Clones the shared material for this renderer on the first call; edits
  // then touch this renderer only.
  Material& materialInstance();

  // Kept until the transform or the mesh changes; under a transform that
  // turns on the spot, one box for the whole turn, kept while it turns.
  void GetBounds(Vector3& boundsMin, Vector3& boundsMax) const override;
  BoundsKey boundsKey() const override;

 protected:
  // Bounds kept with the key they were taken under: true (lo and hi set)
  // while key is still that key; otherwise key is remembered for Keep.
  bool KeptBounds(const BoundsKey& key, Vector3& lo, Vector3& hi) const;
  void Keep(const Vector3& lo, const Vector3& hi) const;
  void ForgetBounds() const { cachedKey_ = {}; }

 private:
  bool instanced_ = false;
  mutable BoundsKey cachedKey_;
  mutable Vector3 cachedMin_{0, 0, 0}, cachedMax_{0, 0, 0};
};

}  // namespace eng
