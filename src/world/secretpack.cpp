#include "world/secretpack.h"

#include "flow/UIGame_promt.h"
#include "flow/save_keys.h"
#include "garage/Garage_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/core/prefab.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs.h"
#include "vehicle/Nitro.h"
#include "world/moneta.h"

namespace game {

namespace {
// The bonus is stored with the balance at once, so a kill before the next
// wallet save cannot lose it.
void PayBonus() {
  Garage_controller::moneys += secretpack::kBonus;
  eng::Prefs::SetInt(keys::moneys_save, Garage_controller::moneys);
}
}  // namespace

void secretpack::Start() {
  transform().SetTurnsOnTheSpot(true);  // its turn about the vertical is all it does
  if (eng::Prefs::HasKey(keys::check_get_secretpack_(pack_nomber))) eng::Destroy(&gameObject());
}

void secretpack::Update() {
  rotate_y += moneta::kSpin * eng::Time::deltaTime;
  transform().SetRotation(eng::Quat::Yaw(rotate_y));
}

void secretpack::OnTriggerEnter(eng::Collider& other) {
  // Only the player or a car takes it: a pedestrian or a falling prop would
  // otherwise take it for good.
  const eng::GameObject& go = other.gameObject();
  if (!go.CompareTag("Player") && !go.CompareTag("Vehicle")) return;
  int& count = Garage_controller::secretpack;
  const int max = Garage_controller::secretpack_maxcount;
  count += 1;
  eng::Prefs::SetInt(keys::secretpack_save, count);
  eng::Prefs::SetInt(keys::check_get_secretpack_(pack_nomber), 1);
  if (count == 1) UIGame_promt::Raise(kFirstPrompt);
  if (count == max / 2) {
    UIGame_promt::Raise(kHalfPrompt);
    PayBonus();
  }
  if (count >= max) {
    UIGame_promt::Raise(kAllPrompt);
    keys::Raise(keys::nitro_unlocked);
    Nitro::nitro_unlocked = true;
    PayBonus();
  }
  if (ring_sound_destroy) eng::Instantiate(*ring_sound_destroy, transform().position(), transform().rotation());
  eng::Destroy(&gameObject());
}

}  // namespace game
