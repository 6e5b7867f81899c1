// The rooms' furnishing: a country house with a sitting hall, a kitchen
// and a bedroom upstairs; a city apartment with a living room, a kitchen
// corner and a bedroom behind a partition; a dorm room with two beds. Each
// room's pieces draw merged, the large ones solid; two lamps hang from the
// ceiling under one object at the room's centre.
#include <string>
#include <vector>

#include "content/city/static_batcher.h"
#include "content/houses/house_parts.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content::houses {
namespace {

using city::Surface;
using eng::Color;
using eng::GameObject;
using eng::Vector3;

// A box of furniture in the room's own measure: x and z from the floor's
// south-west corner, y from the floor.
struct Piece {
  Surface surface;
  Vector3 min, max;
  Color tint;
  bool solid;
};

constexpr Color kFabric{0.35f, 0.45f, 0.62f, 1}, kOak{0.62f, 0.44f, 0.28f, 1}, kDark{0.2f, 0.2f, 0.22f, 1};
constexpr Color kWhite{0.92f, 0.92f, 0.9f, 1}, kRug{0.6f, 0.22f, 0.2f, 1}, kLinen{0.9f, 0.88f, 0.8f, 1};
constexpr Color kGreen{0.3f, 0.55f, 0.3f, 1}, kRed{0.7f, 0.3f, 0.25f, 1}, kPale{0.85f, 0.8f, 0.7f, 1};

std::vector<Piece> CountryHouse() {
  const float up = 3.2f;  // the upper floor
  return {
      // The hall: sofa, table, armchair, television, a plant, the rug.
      {Surface::Floor, {3, 0, 0.8f}, {6.5f, 0.02f, 3}, kRug, false},
      {Surface::Plain, {0.2f, 0, 0.6f}, {1.1f, 0.45f, 3}, kFabric, true},
      {Surface::Plain, {0.2f, 0.45f, 0.6f}, {0.45f, 0.95f, 3}, kFabric, true},
      {Surface::Wood, {2.5f, 0, 1.2f}, {3.4f, 0.45f, 2.4f}, kOak, true},
      {Surface::Plain, {11.5f, 0, 1}, {12.4f, 0.45f, 1.9f}, kFabric, true},
      {Surface::Plain, {12.15f, 0.45f, 1}, {12.4f, 0.9f, 1.9f}, kFabric, true},
      {Surface::Wood, {13.4f, 0, 0.6f}, {13.95f, 0.55f, 2.6f}, kOak, true},
      {Surface::Metal, {13.78f, 0.75f, 0.8f}, {13.88f, 1.55f, 2.4f}, kDark, false},
      {Surface::Stone, {9.5f, 0, 0.25f}, {9.9f, 0.4f, 0.65f}, kRed, true},
      // Under the upper floor: the kitchen and the dining table.
      {Surface::Plain, {6, 0, 9.4f}, {13.8f, 0.88f, 9.95f}, kWhite, true},
      {Surface::Stone, {6, 0.88f, 9.35f}, {13.8f, 0.92f, 9.95f}, kDark, false},
      {Surface::Wood, {3, 0, 6.5f}, {5, 0.75f, 8}, kOak, true},
      // Upstairs: the bed, a wardrobe, a desk, and the rails along the edges.
      {Surface::Plain, {10, up, 7.6f}, {12, up + 0.5f, 9.9f}, kLinen, true},
      {Surface::Wood, {10, up, 9.75f}, {12, up + 1.1f, 9.95f}, kOak, true},
      {Surface::Plain, {10.3f, up + 0.5f, 9.2f}, {11.7f, up + 0.62f, 9.7f}, kWhite, false},
      {Surface::Wood, {0.2f, up, 8.8f}, {1.4f, up + 2, 9.9f}, kOak, true},
      {Surface::Wood, {4, up, 9.3f}, {5.5f, up + 0.75f, 9.9f}, kOak, true},
      {Surface::Metal, {0, up, 4.96f}, {9, up + 1, 5.04f}, kDark, true},
      {Surface::Metal, {9, up, 3.46f}, {14, up + 1, 3.54f}, kDark, true},
  };
}

std::vector<Piece> Apartment() {
  return {
      {Surface::Floor, {3, 0, 1.5f}, {5, 0.02f, 3.5f}, kRug, false},
      {Surface::Plain, {0.3f, 0, 3}, {2.6f, 0.45f, 3.9f}, kFabric, true},
      {Surface::Plain, {0.3f, 0.45f, 3.65f}, {2.6f, 0.95f, 3.9f}, kFabric, true},
      {Surface::Wood, {0.8f, 0, 1.8f}, {2, 0.42f, 2.6f}, kOak, true},
      {Surface::Wood, {0.3f, 0, 0.25f}, {2.6f, 0.5f, 0.7f}, kDark, true},
      {Surface::Metal, {0.6f, 0.7f, 0.3f}, {2.3f, 1.4f, 0.4f}, kDark, false},
      // The kitchen corner: counter, fridge and a table.
      {Surface::Plain, {11.4f, 0, 0.5f}, {11.95f, 0.88f, 4.5f}, kWhite, true},
      {Surface::Stone, {11.35f, 0.88f, 0.5f}, {11.95f, 0.92f, 4.5f}, kDark, false},
      {Surface::Metal, {11.2f, 0, 4.6f}, {11.95f, 1.9f, 5.4f}, kWhite, true},
      {Surface::Wood, {8.5f, 0, 2}, {10, 0.75f, 3.2f}, kOak, true},
      // The bedroom behind a partition.
      {Surface::Wall, {0, 0, 5.5f}, {4, 2.6f, 5.62f}, kPale, true},
      {Surface::Plain, {0.3f, 0, 6.8f}, {2.3f, 0.5f, 8.9f}, kLinen, true},
      {Surface::Wood, {0.3f, 0, 8.75f}, {2.3f, 1.1f, 8.95f}, kOak, true},
      {Surface::Wood, {3.8f, 0, 8.3f}, {5, 2.1f, 8.95f}, kOak, true},
  };
}

std::vector<Piece> DormRoom() {
  return {
      {Surface::Plain, {0.2f, 0, 2.5f}, {1.1f, 0.45f, 4.5f}, kLinen, true},
      {Surface::Plain, {0.3f, 0.45f, 4.0f}, {1.0f, 0.55f, 4.4f}, kWhite, false},
      {Surface::Plain, {5.9f, 0, 3.5f}, {6.8f, 0.45f, 5.5f}, kFabric, true},
      {Surface::Wood, {0.2f, 0, 0.5f}, {0.8f, 0.75f, 1.8f}, kOak, true},
      {Surface::Wood, {0.9f, 0, 0.9f}, {1.3f, 0.45f, 1.3f}, kDark, true},
      {Surface::Wood, {5.9f, 0, 0.3f}, {6.8f, 2.0f, 1.2f}, kOak, true},
      {Surface::Wood, {2, 1.4f, 5.75f}, {5, 1.46f, 5.95f}, kOak, false},
      {Surface::Wood, {2.2f, 1.46f, 5.78f}, {3.4f, 1.72f, 5.92f}, kRed, false},
      {Surface::Wood, {3.6f, 1.46f, 5.78f}, {4.6f, 1.68f, 5.92f}, kGreen, false},
      {Surface::Metal, {5.2f, 0, 5.4f}, {5.7f, 0.8f, 5.9f}, kWhite, true},
  };
}

std::vector<Piece> Furniture(const std::string& room) {
  if (room == "country_house_inside") return CountryHouse();
  if (room == "apartment_15") return Apartment();
  return DormRoom();
}

// Where a room's potted plants stand: the middle of the pot's top, in the
// room's own measure (the pot itself is one of the pieces).
std::vector<Vector3> Plants(const std::string& room) {
  if (room == "country_house_inside") return {{9.7f, 0.4f, 0.45f}};
  return {};
}

// The soil in the pot and long leaves rising from it in two rings, the
// inner ones taller and steeper, the outer ones arching out over the rim.
void Plant(city::StaticBatcher& batch, const Vector3& top) {
  batch.AddQuad(Surface::Plain, top.x - 0.17f, top.z - 0.17f, top.x + 0.17f, top.z + 0.17f, top.y + 0.005f,
                {0.25f, 0.18f, 0.12f, 1});
  const auto leaf = eng::Mesh::Sphere(0.5f, 8);
  struct Ring { int count; float yaw, rise, length; };
  for (const Ring& r : {Ring{5, 0, 35, 0.55f}, Ring{3, 36, 65, 0.7f}}) {
    for (int i = 0; i < r.count; ++i) {
      eng::Matrix4 m = glm::translate(eng::Matrix4(1.0f), top);
      m = m * glm::mat4_cast(eng::Quat::Euler(-r.rise, r.yaw + 360.0f * float(i) / float(r.count), 0));
      m = glm::translate(m, Vector3{0, 0, r.length / 2});
      batch.Add(Surface::Foliage, *leaf, glm::scale(m, Vector3{0.11f, 0.02f, r.length}), kGreen);
    }
  }
}

// A lamp hanging from the ceiling at `ceiling` down to `at`: cord, glowing
// shade and a warm point light.
void Lamp(GameObject& lamps, int n, const Vector3& at, float ceiling) {
  GameObject* go = GameObject::Create("lamp_" + std::to_string(n), &lamps.transform());
  go->transform().SetPosition(at);
  auto* light = go->AddComponent<eng::Light>();
  light->color = {1.0f, 0.86f, 0.65f, 1};
  light->intensity = 1.6f;
  light->range = 9;
  GameObject* shade = GameObject::Create("shade", &go->transform());
  auto* r = shade->AddComponent<eng::MeshRenderer>();
  r->mesh = eng::Mesh::Cone(0.28f, 0.3f, 16);
  r->material = eng::Material::Make({1.0f, 0.93f, 0.75f, 1});
  r->material->emission = {0.9f, 0.75f, 0.5f, 1};
  r->castShadows = false;
  const float cord = ceiling - at.y - 0.3f;
  if (cord <= 0) return;
  GameObject* wire = GameObject::Create("cord", &go->transform());
  wire->transform().SetLocalPosition({0, 0.3f + cord / 2, 0});
  auto* w = wire->AddComponent<eng::MeshRenderer>();
  w->mesh = eng::Mesh::Cylinder(0.01f, cord, 6);
  w->material = eng::Material::Make(kDark);
  w->castShadows = false;
}

}  // namespace

GameObject& BuildInterior(const city::Interior& room, float floorY, const Controllers& controllers) {
  const city::Rect& f = room.floor;
  const Vector3 corner{f.minX, floorY, f.minZ};
  GameObject* root = GameObject::Create("interior_" + room.name);
  root->transform().SetPosition({(f.minX + f.maxX) / 2, floorY, (f.minZ + f.maxZ) / 2});

  // The batches hang under the room's root: their meshes are in its space.
  const Vector3 local = corner - root->transform().position();
  city::StaticBatcher batch;
  for (const Piece& p : Furniture(room.name)) {
    batch.AddBox(p.surface, local + p.min, local + p.max, p.tint, {1, 1});
    if (!p.solid) continue;
    GameObject* block = GameObject::Create("furniture", &root->transform());
    block->transform().SetPosition(corner + (p.min + p.max) * 0.5f);
    block->AddComponent<eng::BoxCollider>()->SetSize(p.max - p.min);
  }
  for (const Vector3& p : Plants(room.name)) Plant(batch, local + p);
  batch.Flush(&root->transform());

  const float ceiling = floorY + (room.upperFloor ? room.upperY - floorY + room.height : room.height);
  GameObject* lamps = GameObject::Create("int_lights", &root->transform());
  lamps->transform().SetPosition({(f.minX + f.maxX) / 2, (floorY + ceiling) / 2, (f.minZ + f.maxZ) / 2});
  for (size_t i = 0; i < room.lights.size(); ++i) Lamp(*lamps, int(i) + 1, room.lights[i], ceiling);

  BuildDoorway(*root, "teleport_to_city", room.doorOut, room.arriveOut, false, *lamps, controllers);
  return *lamps;
}

}  // namespace content::houses
