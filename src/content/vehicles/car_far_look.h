#pragma once
// A far car's look: beyond kFar metres from the main camera a car draws as
// one skinned mesh of all its body's parts, each on its own layer of one
// layered material, instead of one draw per material and one for its
// driver; nearer than kNear it draws as itself again. The body's renderer
// draws both looks, so whatever watches the body's visibility still does.
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class Material;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace eng

namespace content {

class CarFarLook : public eng::Component {
 public:
  static constexpr float kFar = 70.0f, kNear = 65.0f;  // apart, so a car at the edge does not flicker

  // The parts' meshes in one (all skinned to the same bones), each vertex
  // on the layer of its part's index.
  static std::shared_ptr<eng::Mesh> Merged(const std::vector<eng::Ref<eng::MeshRenderer>>& parts);

  std::shared_ptr<eng::Mesh> farMesh;              // Merged(parts)
  std::vector<eng::Ref<eng::MeshRenderer>> parts;  // the body's parts, the body first

  void Start() override;
  void LateUpdate() override;
  bool far() const { return far_; }

 private:
  void Show(bool far);
  // Empties the mesh renderers at t and under it but the body's.
  void Hide(eng::Transform& t, const eng::MeshRenderer& body);

  bool far_ = false;
  std::shared_ptr<eng::Mesh> nearMesh_;
  std::shared_ptr<eng::Material> nearMaterial_, farMaterial_;
  // What the far look left with nothing to draw, and what each drew.
  std::vector<std::pair<eng::Ref<eng::MeshRenderer>, std::shared_ptr<eng::Mesh>>> hidden_;
};

}  // namespace content
