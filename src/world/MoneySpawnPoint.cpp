/*
 * The routine notices that the pickup is gone and starts the timer, and Update runs the timer and
 * places the next one. new_spawn hands control from one to the other.
 */
#include "world/MoneySpawnPoint.h"

#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

void MoneySpawnPoint::Place() {
  this_money = eng::Instantiate(*money_pref, transform().position(), transform().rotation());
}

void MoneySpawnPoint::Start() {
  Place();
  new_spawn = false;
  StartCoroutine(Check_for_new_spawn());
}

eng::Routine MoneySpawnPoint::Check_for_new_spawn() {
  for (;;) {
    // Whole seconds, both ends included: 6 … 10, and a head start of 0 … 9.
    co_await eng::WaitForSeconds(static_cast<float>(eng::Random::Range(6, 11)));
    // Without the new_spawn test, each look during the wait would start the timer afresh.
    if (!this_money && !new_spawn) {
      new_spawn = true;
      // A head start of 9 leaves 111 s to wait, one of 0 the full 120 s.
      new_spawn_timer = static_cast<float>(eng::Random::Range(0, 10));
    }
  }
}

void MoneySpawnPoint::Update() {
  if (!new_spawn) return;
  new_spawn_timer += eng::Time::deltaTime;
  if (new_spawn_timer >= kRespawnAt) {
    Place();
    new_spawn = false;
  }
}

}  // namespace game
