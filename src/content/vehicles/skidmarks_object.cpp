/*
 * Makes the object that skid marks are drawn from: a mesh, a see-through material and the
 * Skidmarks component together on one game object.
 */
#include "content/vehicles/skidmarks_object.h"

#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "vehicle/Skidmarks.h"

namespace content {

eng::GameObject& BuildSkidmarks() {
  eng::GameObject* go = eng::GameObject::Create("Skidmarks");
  auto* r = go->AddComponent<eng::MeshRenderer>();
  // Starts empty and is made anew on each call, so no two objects share marks.
  r->mesh = std::make_shared<eng::Mesh>();
  r->material = eng::Material::Make({0.04f, 0.04f, 0.04f, 1});  // the vertex alpha gives the opacity
  r->material->transparent = true;
  r->material->unlit = true;
  r->material->renderQueue = -100;  // under the other transparent surfaces
  r->castShadows = false;
  r->receiveShadows = false;
  go->AddComponent<game::Skidmarks>();
  return *go;
}

}  // namespace content
