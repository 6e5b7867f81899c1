// The minimap's own furniture: the car icon and the flash behind it lie at
// height -62.3, far below the ground, on a layer that only the minimap camera
// draws. The map display itself comes with the driving display.
#include "content/world_scene/world_parts.h"
#include "flow/Game_controller.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content::world {
namespace {

eng::GameObject& Marker(const char* name, eng::Color color, float size, float lift) {
  eng::GameObject* go = eng::GameObject::Create(name);
  go->layer = kMinimapLayer;
  eng::GameObject* shape = eng::GameObject::Create("shape", &go->transform());
  shape->layer = kMinimapLayer;
  shape->transform().SetLocalPosition({0, lift, 0});
  auto* r = shape->AddComponent<eng::MeshRenderer>();
  r->mesh = eng::Mesh::Cone(size, 0.1f, 3);  // a triangle pointing along the car
  r->material = eng::Material::Make(color);
  r->material->unlit = true;
  r->castShadows = false;
  return *go;
}

}  // namespace

void BuildMinimap(game::Game_controller& controller) {
  eng::GameObject* go = eng::GameObject::Create("Minimap Camera");
  go->transform().SetPosition({0, game::Game_controller::kMinimapHeight + 50, 0});
  go->transform().SetEulerAngles({90, 0, 0});
  auto* camera = go->AddComponent<eng::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 60;
  camera->cullingMask = 1 << kMinimapLayer;
  camera->depth = -1;
  camera->SetEnabled(false);  // drawn into the map once the map display exists

  controller.minimap_car_icon = &Marker("minimap_car_icon", {0.95f, 0.2f, 0.15f, 1}, 3.0f, 0.1f);
  controller.minimap_car_backflash = &Marker("minimap_car_backflash", {1.0f, 0.9f, 0.3f, 0.7f}, 6.0f, 0.0f);
}

}  // namespace content::world
