/*
 * Start finds the particles and begins one endless routine that switches them by distance. Until
 * its first look, after 2 s, they stay as the scene set them.
 */
#include "world/fountain_distance.h"

#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"

namespace game {

void fountain_distance::Start() {
  particleObject = GetComponent<eng::ParticleSystem>();
  StartCoroutine(Check_player_distance());
}

eng::Routine fountain_distance::Check_player_distance() {
  for (;;) {
    co_await eng::WaitForSeconds(kCheckEvery);
    if (!particleObject || !main_camera) continue;
    if (glm::distance(transform().position(), main_camera->transform().position()) < kNear) {
      // Play is called only on stopped particles, so jets already running are left alone.
      if (!particleObject->isPlaying()) particleObject->Play();
    } else {
      particleObject->Stop();
    }
  }
}

}  // namespace game
