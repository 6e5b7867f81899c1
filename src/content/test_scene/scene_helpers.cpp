/*
 * Builds scene objects and materials. AddShape poses a new object and stores the shared pointers
 * on its renderer, so several shapes may use one mesh or material; the returned pointer lets
 * callers reach the object to add components.
 */
#include "content/test_scene/scene_helpers.h"

#include "platform/core/transform.h"

namespace content {

using namespace eng;

MeshRenderer* AddShape(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                       const Vector3& position, const Vector3& euler) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  go->transform().SetEulerAngles(euler);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(material);
  return r;
}

std::shared_ptr<Material> Textured(Color c, TextureKind kind, float scale, float smoothness) {
  auto m = Material::Make(c);
  m->texture = kind;
  m->textureScale = scale;
  m->smoothness = smoothness;
  return m;
}

}  // namespace content
