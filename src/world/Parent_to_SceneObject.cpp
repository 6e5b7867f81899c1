/*
 * Looks for the parent once, in Start, so the parent must exist by then; one created later is not
 * picked up.
 */
#include "world/Parent_to_SceneObject.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace game {

void Parent_to_SceneObject::Start() {
  eng::GameObject* parent = eng::GameObject::Find(Parent_name);
  if (!parent) {
    eng::Log("Parent_to_SceneObject: no object named " + Parent_name);
    return;
  }
  transform().SetParent(&parent->transform(), true);
}

}  // namespace game
