// The city drawn flat for the maps from the city data: ground, sea, beach,
// fields, parks, plazas, blocks, sidewalks, roads with their centre lines
// and the buildings' footprints, each layer a little above the one before.
// Two merged meshes (surfaces, footprints) with vertex colours: unlit, no
// shadows, no colliders, on the layer only the map cameras draw.
#include <memory>
#include <vector>

#include "content/world_scene/world_parts.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content::world {
namespace {

using eng::Color;
using eng::GameObject;

constexpr float kLine = 1.4f;  // centre line width, metres

// Flat rectangles facing up, each with its own colour.
class FlatMesh {
 public:
  void Add(float minX, float minZ, float maxX, float maxZ, float y, Color c) {
    const uint32_t base = uint32_t(mesh_->vertices.size());
    mesh_->vertices.insert(mesh_->vertices.end(), {{minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ}});
    mesh_->normals.insert(mesh_->normals.end(), 4, {0, 1, 0});
    mesh_->colors.insert(mesh_->colors.end(), 4, c);
    mesh_->triangles.insert(mesh_->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  void Add(const city::Rect& r, float y, Color c) { Add(r.minX, r.minZ, r.maxX, r.maxZ, y, c); }
  void AddAll(const std::vector<city::Rect>& rects, float y, Color c) {
    for (const auto& r : rects) Add(r, y, c);
  }
  void Flush(GameObject& parent, const char* name) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    go->layer = kMapPlaneLayer;
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = mesh_;
    r->material = eng::Material::Make(Color::White());  // the vertex colours give the look
    r->material->unlit = true;
    r->castShadows = false;
    r->receiveShadows = false;
  }

 private:
  std::shared_ptr<eng::Mesh> mesh_ = std::make_shared<eng::Mesh>();
};

// A building's colour, paled so roads stay the darkest thing on the map.
Color Footprint(const eng::Vector3& c) { return {0.45f * c.x + 0.3f, 0.45f * c.y + 0.28f, 0.45f * c.z + 0.25f, 1}; }

}  // namespace

eng::Transform& BuildMapPlane(const city::CityData& d, float height) {
  GameObject* plane = GameObject::Create("map_plane");
  plane->layer = kMapPlaneLayer;
  plane->transform().SetPosition({0, height, 0});

  // Heights above the plane only order the layers for the cameras looking down.
  FlatMesh ground;
  ground.Add(d.placements.worldBounds, 0.0f, {0.78f, 0.8f, 0.72f, 1});
  ground.AddAll(d.sea, 0.05f, {0.2f, 0.42f, 0.62f, 1});
  ground.Add(d.beach, 0.1f, {0.93f, 0.85f, 0.6f, 1});
  ground.AddAll(d.fields, 0.15f, {0.62f, 0.74f, 0.42f, 1});
  ground.AddAll(d.blocks, 0.2f, {0.86f, 0.84f, 0.78f, 1});
  ground.AddAll(d.parks, 0.25f, {0.45f, 0.68f, 0.36f, 1});
  ground.AddAll(d.plazas, 0.3f, {0.9f, 0.88f, 0.82f, 1});
  ground.AddAll(d.sidewalks, 0.35f, {0.7f, 0.7f, 0.7f, 1});
  for (const city::Road& road : d.roads) {
    ground.Add(road.area, 0.4f, {0.3f, 0.31f, 0.34f, 1});
    const Color line = road.twoWay ? Color{0.98f, 0.82f, 0.25f, 1} : Color{0.95f, 0.95f, 0.95f, 1};
    const city::Rect& a = road.area;
    const float c = road.centerLine, w = kLine / 2;
    if (road.alongX)
      ground.Add(a.minX, c - w, a.maxX, c + w, 0.45f, line);
    else
      ground.Add(c - w, a.minZ, c + w, a.maxZ, 0.45f, line);
  }
  ground.Flush(*plane, "map_surfaces");

  FlatMesh footprints;
  for (const city::Building& b : d.buildings)
    footprints.Add(b.x - b.width / 2, b.z - b.depth / 2, b.x + b.width / 2, b.z + b.depth / 2, 0.5f,
                   Footprint(b.color));
  footprints.Flush(*plane, "map_buildings");
  return plane->transform();
}

}  // namespace content::world
