/*
 * Hands a touched pickup's item to the garage controller, then replaces the pickup with its sound
 * object.
 */
#include "garage/Drop_object.h"

#include "garage/Garage_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/physics/colliders.h"

namespace game {

void Drop_object::Start() { GarageControllerScene = eng::GameObject::Find("Garage_controller"); }

void Drop_object::OnTriggerEnter(eng::Collider& other) {
  const eng::GameObject& go = other.gameObject();
  if (!go.CompareTag("Player") && !go.CompareTag("Vehicle")) return;
  GarageControllerScene->GetComponent<Garage_controller>()->GiveDropToMe(idetificator);
  // Spawned as an object of its own, so it does not go with the pickup destroyed next.
  if (ring_sound_destroy) eng::Instantiate(*ring_sound_destroy, transform().position(), transform().rotation());
  eng::Destroy(&gameObject());
}

}  // namespace game
