/*
 * Starts a sound and schedules its object's removal, which happens even without an audio source.
 */
#include "world/money_ring_destroy.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace game {

void money_ring_destroy::Start() {
  if (auto* source = GetComponent<eng::AudioSource>()) {
    source->clip = money_ring;
    source->Play();
  }
  eng::Destroy(&gameObject(), kLifetime);
}

}  // namespace game
