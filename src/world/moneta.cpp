/*
 * Draws once what a pickup holds, then spins it until it is taken. Start turns the draw into a
 * visible model, its light and one flag; OnTriggerEnter pays by the flags alone, so model and flag
 * must be set together.
 */
#include "world/moneta.h"

#include "flow/save_keys.h"
#include "garage/Garage_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs.h"

namespace game {

namespace {
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void moneta::Start() {
  transform().SetTurnsOnTheSpot(true);  // its turn about the vertical is all it does
  Show(moneymodel, false);
  Show(goldpartmodel, false);
  Show(moneyLight, false);
  Show(goldpartLight, false);
  // Both ends included: 20 in 98 nothing, 77 money, 1 a part.
  random_chance = static_cast<float>(eng::Random::Range(1, 99));
  // A draw of 20 still removes the pickup; 21 is the lowest that gives money.
  if (random_chance <= 20) {
    eng::Destroy(&gameObject());
  } else if (random_chance == 98) {
    Show(goldpartmodel, true);
    Show(goldpartLight, true);
    crystal_change = true;
  } else {
    Show(moneymodel, true);
    Show(moneyLight, true);
    money_change = true;
  }
}

void moneta::Update() {
  // Scaled by frame time, so a full turn takes 7.2 s at any frame rate.
  rotate_y += kSpin * eng::Time::deltaTime;
  transform().SetRotation(eng::Quat::Yaw(rotate_y));
}

void moneta::OnTriggerEnter(eng::Collider& other) {
  const eng::GameObject& go = other.gameObject();
  if (!go.CompareTag("Player") && !go.CompareTag("Vehicle")) return;
  if (money_change) {
    // The upper bound is exclusive: 35 to 79 is added.
    Garage_controller::moneys += eng::Random::Range(35, 80);
    eng::Prefs::SetInt(keys::moneys_save, Garage_controller::moneys);
  }
  if (crystal_change) {
    Garage_controller::gold_parts += 1;
    eng::Prefs::SetInt(keys::goldparts_save, Garage_controller::gold_parts);
  }
  // The sound gets its own object, so destroying the pickup does not cut it off.
  if (ring_sound_destroy) eng::Instantiate(*ring_sound_destroy, transform().position(), transform().rotation());
  eng::Destroy(&gameObject());
}

}  // namespace game
