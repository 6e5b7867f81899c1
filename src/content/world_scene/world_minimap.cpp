// The maps' own furniture, far below the ground on layers only the map
// cameras draw: the mini-map camera (about 250 m across, into a texture),
// the big-map camera (straight down, +z up, drawing only while its map is
// shown), the car icon and its flash at height -62.3 and the player's arrow
// template. Each marker carries one shape per map, sized to read there.
#include <memory>

#include "content/world_scene/world_parts.h"
#include "flow/Game_controller.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderers.h"

namespace content::world {
namespace {

using eng::GameObject;

// The big map shows 2.5 m a pixel, the mini-map about 1: its shapes are this much bigger.
constexpr float kBigMapScale = 2.5f;
constexpr eng::Color kCarRed{0.95f, 0.2f, 0.15f, 1}, kFlash{1.0f, 0.9f, 0.3f, 0.7f};
constexpr eng::Color kPlayerBlue{0.15f, 0.55f, 1.0f, 1};

void Shape(GameObject& marker, const char* name, int layer, std::shared_ptr<eng::Mesh> mesh, eng::Color color,
           float lift) {
  GameObject* shape = GameObject::Create(name, &marker.transform());
  shape->layer = layer;
  shape->transform().SetLocalPosition({0, lift, 0});
  auto* r = shape->AddComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = eng::Material::Make(color);
  r->material->unlit = true;
  r->castShadows = false;
  r->receiveShadows = false;
}

// A triangle pointing along the car, once per map.
GameObject& CarMarker(const char* name, eng::Color color, float size, float lift) {
  GameObject* go = GameObject::Create(name);
  go->layer = kMinimapLayer;
  Shape(*go, "shape", kMinimapLayer, eng::Mesh::Cone(size, 0.1f, 3), color, lift);
  Shape(*go, "shape_big", kBigMapLayer, eng::Mesh::Cone(size * kBigMapScale, 0.1f, 3), color, lift);
  return *go;
}

// A flat arrow in the local x-y plane pointing along +y and facing -z: laid
// flat by the marker's pitch of 90 it points the player's way and faces up.
std::shared_ptr<eng::Mesh> Arrow(float length) {
  auto m = std::make_shared<eng::Mesh>();
  const float h = length / 2;
  m->vertices = {{0, h, 0}, {h * 0.8f, -h, 0}, {0, -h * 0.4f, 0}, {-h * 0.8f, -h, 0}};
  m->normals.assign(4, {0, 0, -1});
  m->triangles = {0, 1, 2, 0, 2, 3};
  return m;
}

GameObject& Camera(const char* name, float orthographicSize, int mask, int size) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetEulerAngles({90, 0, 0});
  auto* camera = go->AddComponent<eng::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = orthographicSize;
  camera->cullingMask = mask;
  camera->depth = -1;
  camera->backgroundColor = {0.16f, 0.3f, 0.45f, 1};  // the open sea beyond the city
  camera->targetTexture = std::make_shared<eng::RenderTexture>(size, size);
  return *go;
}

}  // namespace

MapViews BuildMinimap(game::Game_controller& controller, float mapPlaneHeight) {
  MapViews out;
  GameObject& mini = Camera("Minimap Camera", 125, 1 << kMinimapLayer | 1 << kMapPlaneLayer, 512);
  mini.transform().SetPosition({0, mapPlaneHeight + 60, 0});
  out.miniMapView = mini.GetComponent<eng::Camera>();
  GameObject& big = Camera("bigMapView", 900, 1 << kBigMapLayer | 1 << kMapPlaneLayer, 256);
  big.transform().SetPosition({0, mapPlaneHeight + 100, 0});
  out.bigMapView = big.GetComponent<eng::Camera>();
  out.bigMapView->SetEnabled(false);  // drawn only while the big map shows

  controller.minimap_car_icon = &CarMarker("minimap_car_icon", kCarRed, 7.0f, 0.1f);
  controller.minimap_car_backflash = &CarMarker("minimap_car_backflash", kFlash, 12.0f, 0.0f);

  static const eng::Prefab playerIcon{"PlayerMapIcon", [](GameObject& root) {
    root.name = "player_map_icon";
    root.layer = kMinimapLayer;
    Shape(root, "arrow", kMinimapLayer, Arrow(18), kPlayerBlue, 0);
    Shape(root, "arrow_big", kBigMapLayer, Arrow(18 * kBigMapScale), kPlayerBlue, 0);
  }};
  out.playerIcon = &playerIcon;
  return out;
}

}  // namespace content::world
