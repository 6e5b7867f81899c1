/*
 * Builds a game object from a prefab between BeginCreation and EndCreation; the short overload
 * places it at the origin, unrotated.
 */
#include "platform/core/prefab.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace eng {

GameObject* Instantiate(const Prefab& prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  Engine& e = Engine::Get();
  e.BeginCreation();
  GameObject* root = GameObject::Create(prefab.name, parent);
  if (prefab.build) prefab.build(*root);
  // Set after build, so it replaces any position build gave the root.
  root->transform().SetPositionAndRotation(position, rotation);
  e.EndCreation();
  return root;
}

GameObject* Instantiate(const Prefab& prefab) {
  return Instantiate(prefab, Vec3::zero, Quat::identity, nullptr);
}

}  // namespace eng
