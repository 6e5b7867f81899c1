/*
 * Keeps a seated driver figure on the car's seat while driving is set, and throws it out as a
 * ragdoll once DriveVehicle clears that flag during climbing in.
 */
#include "vehicle/CarComponents.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderers.h"

namespace game {
using namespace eng;

void CarComponents::Update() {
  Transform* figure = driver.get();
  if (!figure) return;
  if (driving) {
    Transform* seat = sitPoint.get();
    // A figure seated as a child of the seat rides along by itself.
    if (seat && figure->parent() != seat) figure->SetPositionAndRotation(seat->position(), seat->rotation());
    return;
  }
  ThrowOutDriver(*figure);
}

// The figure starts its fall from the door handle, outside the seat; without a handle it falls
// from where it sits.
void CarComponents::ThrowOutDriver(Transform& figure) {
  if (Transform* handle = handleTrigger.get())
    figure.SetPositionAndRotation(handle->position(), handle->rotation());
  GameObject& go = figure.gameObject();
  if (GameObject* look = driverSeatedLook.get()) {
    Destroy(look);
    for (Renderer* r : go.GetComponentsInChildren<Renderer>(true))
      if (!r->transform().IsChildOf(look->transform())) r->SetEnabled(true);  // the look and its parts go
  }
  for (Rigidbody* body : go.GetComponentsInChildren<Rigidbody>(true)) {
    body->SetEnabled(true);  // a seated figure's limbs may wait disabled
    body->SetKinematic(false);
  }
  for (Collider* collider : go.GetComponentsInChildren<Collider>(true)) collider->SetEnabled(true);
  if (auto* voice = go.GetComponent<AudioSource>(); voice && !deathSoundClips.empty()) {
    voice->clip = deathSoundClips[Random::Range(0, static_cast<int>(deathSoundClips.size()))];
    voice->Play();
  }
  Destroy(&go, kDriverRemoveDelay);
  // Detached with its world pose kept, or a figure seated as a child would stay attached to the
  // car.
  figure.SetParent(nullptr, true);
  // With the reference cleared the next Update returns early; otherwise the figure would be thrown
  // out again every frame.
  driver.Reset();
}

}  // namespace game
