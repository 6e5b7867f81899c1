#include "content/driving_controls/nitro_rig.h"

#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "vehicle/Nitro.h"
#include "vehicle/VehicleControl.h"

namespace content {
namespace {

using eng::GameObject;

// Short bright particles blown back out of the pipe: a blue core inside an
// orange flame.
void FlameLayer(GameObject& flame, const char* name, eng::Color color, float speed, float size, float life) {
  GameObject* go = GameObject::Create(name, &flame.transform());
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->startColor = color;
  ps->rate = 90;
  ps->lifetime = life;
  ps->startSpeed = speed;
  ps->startSize = size;
  ps->spread = 8;
  ps->maxParticles = 80;
  ps->moveWithEmitter = true;  // the flame stays at the pipe at any speed
}

GameObject& Flame(GameObject& car, const char* name, float side) {
  GameObject* go = GameObject::Create(name, &car.transform());
  go->transform().SetLocalPosition({side * 0.5f, -0.22f, -2.45f});
  go->transform().SetLocalEulerAngles({-90, 0, 0});  // particles leave along local up: backwards
  FlameLayer(*go, "flame_outer", {1.0f, 0.55f, 0.12f, 0.85f}, 7, 0.32f, 0.16f);
  FlameLayer(*go, "flame_core", {0.45f, 0.6f, 1.0f, 0.95f}, 5, 0.16f, 0.1f);
  go->SetActive(false);
  return *go;
}

}  // namespace

void AddNitro(GameObject& playerCar, const DrivingControls& controls) {
  auto* nitro = playerCar.AddComponent<game::Nitro>();
  nitro->nitro_maxtimer = 5;
  nitro->nitro_reload_maxtimer = 15;
  nitro->nitro_effect_1 = &Flame(playerCar, "nitro_effect_1", -1);
  nitro->nitro_effect_2 = &Flame(playerCar, "nitro_effect_2", 1);
  if (auto* car = playerCar.GetComponent<game::VehicleControl>()) nitro->nitro_sound = car->carSounds.nitro;
  nitro->nitro_button = controls.nitroButton;
  nitro->nitro_panel = controls.nitroPanel;
  nitro->nitro_panel_line = controls.nitroBar;
  controls.nitroButton->GetComponent<eng::Button>()->onPress = eng::Call(nitro, &game::Nitro::Nitro_begin);
  // Hidden until the nitro's first frame says whether it is unlocked.
  controls.nitroButton->SetActive(false);
  controls.nitroPanel->SetActive(false);
}

}  // namespace content
