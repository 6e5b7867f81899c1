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

class Renderer : public Component {
 public:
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

 protected:
  Renderer();

 private:
  friend class RenderSystem;
  uint64_t id_;
  bool visible_ = false;
  int registryIndex_ = -1;
};

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;  // shared with other renderers

  // Clones the shared material for this renderer on the first call; edits
  // then touch this renderer only.
  Material& materialInstance();

  void GetBounds(Vector3& boundsMin, Vector3& boundsMax) const override;

 private:
  bool instanced_ = false;
};

}  // namespace eng
