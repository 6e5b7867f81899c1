#pragma once
// The nitro boost of the player's car. Once unlocked it offers a button
// while driving; a press gives a timed burst (three times the engine torque
// figure, a 30 % higher top speed, exhaust flames and a whoosh), then a
// reload with the button hidden. A bar shows the burst draining and the
// reload filling.
#include "platform/audio/audio_source.h"
#include "platform/core/class_values.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class VehicleControl;

class Nitro : public eng::Component {
 public:
  inline static bool nitro_unlocked = false;  // every secret pack has been found

  bool nitro = false;                // a burst or its reload is under way (the button is hidden)
  float nitro_timer = 0;             // seconds left of the burst
  float nitro_maxtimer = 0;          // burst length, set by the scene
  float nitro_reload_curtimer = 0;   // seconds of reload done
  float nitro_reload_maxtimer = 0;   // reload length, set by the scene
  float carPowerSaveFloat = 0, carSpeedSaveFloat = 0;  // the car's own values, saved for the burst
  eng::Ref<eng::GameObject> nitro_button;
  eng::Ref<eng::GameObject> nitro_panel;
  eng::Ref<eng::GameObject> nitro_panel_line;  // the bar, scaled along local x from 0 to 1
  eng::Ref<eng::GameObject> nitro_effect_1, nitro_effect_2;
  eng::Ref<eng::AudioSource> nitro_sound;

  // The nitro button: starts a burst. Does nothing while locked or while a
  // burst or its reload keeps the button hidden.
  void Nitro_begin();

  void Start() override;
  void Update() override;

 private:
  void EndBurst();
  void SetBar(float fraction);
  void ShowEffects(bool shown);

  eng::Ref<VehicleControl> car_;
  inline static eng::ClassValues::Registrar reset_{[] { nitro_unlocked = false; }};
};

}  // namespace game
