// Until the walking character exists, the player is a capsule of a person's
// size that stands upright on the ground and carries the "Player" tag.
#include "content/world_scene/world_parts.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content::world {

eng::GameObject& BuildPlayer(const city::Pose& start) {
  constexpr float kHeight = 1.8f, kRadius = 0.3f;
  eng::GameObject* go = eng::GameObject::Create("Player");
  go->tag = "Player";
  go->transform().SetPosition(start.pos);
  go->transform().SetEulerAngles({0, start.yaw, 0});
  auto* body = go->AddComponent<eng::Rigidbody>();
  body->SetMass(70);
  body->SetFreezeRotation(true, true, true);
  auto* capsule = go->AddComponent<eng::CapsuleCollider>();
  capsule->SetRadius(kRadius);
  capsule->SetHeight(kHeight);
  capsule->SetCenter({0, kHeight / 2, 0});
  capsule->friction = 0;

  eng::GameObject* look = eng::GameObject::Create("body", &go->transform());
  look->transform().SetLocalPosition({0, kHeight / 2, 0});
  auto* r = look->AddComponent<eng::MeshRenderer>();
  r->mesh = eng::Mesh::Capsule(kRadius, kHeight);
  r->material = eng::Material::Make({0.2f, 0.38f, 0.7f, 1});
  return *go;
}

}  // namespace content::world
