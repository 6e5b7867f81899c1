// Afternoon light over the coast: a warm sun from the south-west, a grey
// ambient and a light sea haze that hides the far edge of the city.
#include "content/world_scene/world_parts.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "world/Int_teleport_point.h"

namespace content::world {

void BuildSky() {
  eng::GameObject* sun = eng::GameObject::Create("Sun");
  sun->transform().SetEulerAngles({48, -35, 0});
  auto* light = sun->AddComponent<eng::Light>();
  light->type = eng::LightType::Directional;
  light->color = {1.0f, 0.95f, 0.86f, 1};
  light->intensity = 1.1f;
  light->shadows = true;
  // The grey a city doorway sets, so leaving a house keeps the city's look.
  eng::RenderSettings::ambientLight = game::Int_teleport_point::kCityAmbient;
  eng::RenderSettings::fogColor = {0.74f, 0.83f, 0.92f, 1};
  eng::RenderSettings::fogDensity = 0.0013f;
}

}  // namespace content::world
