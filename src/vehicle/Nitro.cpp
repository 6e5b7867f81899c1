#include "vehicle/Nitro.h"

#include "flow/save_keys.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/prefs/prefs.h"
#include "vehicle/VehicleControl.h"

namespace game {

namespace {
// The burst's effect on the car, and the button's hiding, end this long early.
constexpr float kEarly = 0.5f;

void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

void Nitro::Start() {
  car_ = GetComponent<VehicleControl>();
  nitro_unlocked = eng::Prefs::HasKey(keys::nitro_unlocked);
  nitro_timer = 0;
  nitro_reload_curtimer = nitro_reload_maxtimer;
  ShowEffects(false);
}

void Nitro::Nitro_begin() {
  // A press while the button is hidden, or the reload's last half second
  // (the button is back): only one burst at a time, and the reload ends
  // here, so it cannot clear `nitro` in the middle of the new burst.
  if (!nitro_unlocked || nitro || !car_) return;
  nitro_reload_curtimer = nitro_reload_maxtimer + 1;
  nitro = true;
  CarSetting& s = car_->carSetting;
  carPowerSaveFloat = s.carPower;
  carSpeedSaveFloat = s.LimitForwardSpeed;
  s.carPower *= 3;
  s.LimitForwardSpeed *= 1.3f;
  nitro_timer = nitro_maxtimer;
  ShowEffects(true);
  if (nitro_sound) nitro_sound->Play();
  // A burst with no length ends as it starts, or the car would keep the boost.
  if (nitro_timer <= 0) EndBurst();
}

void Nitro::Update() {
  if (!nitro_unlocked) {
    Show(nitro_button, false);
    Show(nitro_panel, false);
    return;
  }
  Show(nitro_button, !nitro);
  Show(nitro_panel, nitro);
  const float dt = eng::Time::deltaTime;
  if (nitro_timer > 0) {
    nitro_timer -= dt;
    SetBar(nitro_timer / nitro_maxtimer);
    if (nitro_timer < kEarly) EndBurst();
  }
  if (nitro_reload_curtimer <= nitro_reload_maxtimer) {
    nitro_reload_curtimer += dt;
    // A reload of no length shows the bar full.
    SetBar(nitro_reload_maxtimer > 0 ? nitro_reload_curtimer / nitro_reload_maxtimer : 1.0f);
    if (nitro_reload_curtimer > nitro_reload_maxtimer - kEarly) nitro = false;
  }
}

// Runs on every frame of the burst's last half second: back to the car's own values.
void Nitro::EndBurst() {
  nitro_reload_curtimer = 0;
  if (car_) {
    car_->carSetting.carPower = carPowerSaveFloat;
    car_->carSetting.LimitForwardSpeed = carSpeedSaveFloat;
  }
  ShowEffects(false);
  if (nitro_sound) nitro_sound->Stop();
}

void Nitro::SetBar(float fraction) {
  if (!nitro_panel_line) return;
  eng::Transform& t = nitro_panel_line->transform();
  const eng::Vector3 s = t.localScale();
  t.SetLocalScale({fraction, s.y, s.z});
}

void Nitro::ShowEffects(bool shown) {
  Show(nitro_effect_1, shown);
  Show(nitro_effect_2, shown);
}

}  // namespace game
