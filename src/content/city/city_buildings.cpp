/*
 * Draws one building at a time into the shared StaticBatcher as boxes and placed unit meshes; its
 * collision box is added apart, by Buildings in city_builder.cpp. AddBuilding gets the kind from
 * KindOf, draws the walls, then passes one hash to ShopFloor and Roof for their variations. That
 * hash comes from the position alone, so moving a building can change its kind, awning colour and
 * roof layout.
 */
#include "content/city/city_buildings.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh.h"

namespace city {
namespace {

using eng::Color;
using eng::Vector3;

constexpr float kGroundFloor = 3.6f;  // height of the shop or lobby floor
constexpr float kBay = 3.2f;          // width of one shop front

Color Tint(const Vector3& c) { return {c.x, c.y, c.z, 1}; }

// Positions are rounded to a tenth of a metre, so x = 12.34 enters as 123. Negative values wrap in
// the unsigned cast. The shift folds high bits into the low ones, which the % choices depend on.
uint32_t Hash(const Building& b) {
  uint32_t h = uint32_t(std::lround(b.x * 10)) * 73856093u ^ uint32_t(std::lround(b.z * 10)) * 19349663u;
  return (h ^ (h >> 13)) * 1274126177u;
}

struct Facing {
  Vector3 normal;  // outwards
  Vector3 along;   // unit, along the face
  Vector3 centre;  // middle of the face at ground level
  float width;
};

// The four sides of the footprint.
std::array<Facing, 4> Sides(const Vector3& min, const Vector3& max) {
  const float cx = (min.x + max.x) / 2, cz = (min.z + max.z) / 2, w = max.x - min.x, d = max.z - min.z;
  // Reads only x and z of max, so ShopFloor's caller may pass any max.y.
  return {{{{0, 0, -1}, {1, 0, 0}, {cx, min.y, min.z}, w},
           {{0, 0, 1}, {1, 0, 0}, {cx, min.y, max.z}, w},
           {{-1, 0, 0}, {0, 0, 1}, {min.x, min.y, cz}, d},
           {{1, 0, 0}, {0, 0, 1}, {max.x, min.y, cz}, d}}};
}

// A unit cube placed with its local x along the face, y up, z outwards.
eng::Matrix4 OnFace(const Facing& f, const Vector3& offset, const Vector3& size, float tiltDeg = 0) {
  const Vector3 x = f.along, y{0, 1, 0}, z = f.normal;
  eng::Matrix4 m(1.0f);
  m[0] = eng::Vector4(x, 0);
  m[1] = eng::Vector4(y, 0);
  m[2] = eng::Vector4(z, 0);
  m[3] = eng::Vector4(f.centre + x * offset.x + y * offset.y + z * offset.z, 1);
  // The cube is scaled first, then tilted about its own x axis, then placed, so the tilt cannot
  // shear it. A positive angle lowers the outer edge.
  m = glm::rotate(m, glm::radians(tiltDeg), Vector3{1, 0, 0});
  return glm::scale(m, size);
}

// Shop fronts round the ground floor and, over the long sides, a striped
// awning in the shop's colour.
void ShopFloor(StaticBatcher& b, const Vector3& min, const Vector3& max, uint32_t h, bool awnings) {
  b.AddBox(Surface::ShopFront, {min.x - 0.05f, min.y, min.z - 0.05f}, {max.x + 0.05f, min.y + kGroundFloor, max.z + 0.05f},
           {}, {kBay, kGroundFloor});
  if (!awnings) return;
  static const auto cube = eng::Mesh::Box({1, 1, 1});
  static const Color colours[] = {{0.75f, 0.2f, 0.18f, 1}, {0.2f, 0.5f, 0.3f, 1}, {0.2f, 0.35f, 0.65f, 1},
                                  {0.9f, 0.6f, 0.2f, 1}, {0.55f, 0.25f, 0.45f, 1}};
  const Color c = colours[h % 5];
  for (const Facing& f : Sides(min, max)) {
    if (f.width < 2 * kBay) continue;
    // Whole bays only, leaving at least half a metre free at each end: a 12 m face gives floor(11
    // / 3.2) = 3 bays, a 9.6 m awning.
    const float span = std::floor((f.width - 1.0f) / kBay) * kBay;
    b.Add(Surface::Awning, *cube, OnFace(f, {0, kGroundFloor - 0.75f, 0.65f}, {span, 0.08f, 1.4f}, 22), c);
  }
}

void Roof(StaticBatcher& b, const Vector3& min, const Vector3& max, const Color& roof, BuildingKind kind, uint32_t h) {
  // The roof slab with a low parapet look: slightly wider, darker.
  b.AddBox(Surface::Roof, {min.x - 0.3f, max.y, min.z - 0.3f}, {max.x + 0.3f, max.y + 0.6f, max.z + 0.3f}, roof, {8, 8});
  // The same 0.6 m is added to the collision box in city_builder.cpp; keep the two equal.
  const float top = max.y + 0.6f;
  const float cx = (min.x + max.x) / 2, cz = (min.z + max.z) / 2;
  const float w = max.x - min.x, d = max.z - min.z;
  static const auto drum = eng::Mesh::Cylinder(1.0f, 1.0f, 12);
  // fx and fz run from -1 to 1 across the footprint: on a 20 m wide roof, fx = 0.5 lies 5 m from
  // the centre.
  auto at = [&](float fx, float fz) { return Vector3{cx + fx * w * 0.5f, top, cz + fz * d * 0.5f}; };
  auto box = [&](Surface s, Vector3 c, Vector3 size, Color tint = {}) {
    b.AddBox(s, {c.x - size.x / 2, c.y, c.z - size.z / 2}, {c.x + size.x / 2, c.y + size.y, c.z + size.z / 2}, tint,
             {2, 2});
  };
  const float side = (h >> 8) % 2 ? 1.0f : -1.0f;
  switch (kind) {
    case BuildingKind::Office:  // lift housing and air-conditioning units
      box(Surface::Roof, at(-0.3f * side, 0.2f), {std::min(5.0f, w * 0.3f), 2.6f, std::min(4.0f, d * 0.3f)}, roof);
      for (float f : {0.2f, 0.45f}) box(Surface::Metal, at(f * side, -0.4f), {1.6f, 1.1f, 1.2f});
      break;
    case BuildingKind::Flats: {  // a water tank on legs
      const Vector3 c = at(0.5f * side, -0.3f);
      // 2 m high and centred 2.2 m up, the tank starts at 1.2 m, the top of the box drawn next.
      b.Add(Surface::Wood, *drum, glm::scale(glm::translate(eng::Matrix4(1.0f), c + Vector3{0, 2.2f, 0}), {1.3f, 2.0f, 1.3f}));
      box(Surface::Metal, c, {1.6f, 1.2f, 1.6f});
      break;
    }
    case BuildingKind::House:  // two chimneys
      for (float f : {-0.6f, 0.6f}) box(Surface::BrickFacade, at(f, 0.3f * side), {0.7f, 1.6f, 0.7f}, roof);
      break;
    case BuildingKind::TownHouse:  // a cornice over the facade
      // Stands out 0.45 m against the roof slab's 0.3 m, so it shows beyond the slab's edge.
      b.AddBox(Surface::Stone, {min.x - 0.45f, max.y - 0.5f, min.z - 0.45f}, {max.x + 0.45f, max.y, max.z + 0.45f}, {},
               {2, 2});
      break;
  }
}

}  // namespace

// Brick decides first, whatever the height. Otherwise height limits the choice and the hash picks
// within it; exactly 10 or 22 m falls in the middle band, where all three other kinds can occur.
BuildingKind KindOf(const Building& b) {
  if (b.brick) return BuildingKind::Flats;
  const uint32_t h = Hash(b);
  if (b.height > 22) return h % 3 ? BuildingKind::Office : BuildingKind::TownHouse;
  if (b.height < 10) return h % 4 ? BuildingKind::House : BuildingKind::TownHouse;
  return std::array{BuildingKind::House, BuildingKind::TownHouse, BuildingKind::Office}[h % 3];
}

void AddBuilding(StaticBatcher& b, const Building& h, float base) {
  const Vector3 min{h.x - h.width / 2, base, h.z - h.depth / 2}, max{h.x + h.width / 2, base + h.height, h.z + h.depth / 2};
  const BuildingKind kind = KindOf(h);
  const uint32_t hash = Hash(h);
  // A shop floor needs more than 3 m of building above it, so over 6.6 m in all; without one the
  // facade runs down to the ground.
  const bool shops = kind != BuildingKind::House && h.height > kGroundFloor + 3;
  const Vector3 upper{min.x, shops ? base + kGroundFloor : base, min.z};
  switch (kind) {
    case BuildingKind::Flats:
      b.AddBox(Surface::BrickFacade, upper, max, Tint(h.color), {3.0f, 3.2f});
      break;
    case BuildingKind::House:
      b.AddBox(Surface::Facade, upper, max, Tint(h.color), {2.6f, 3.0f});
      break;
    case BuildingKind::TownHouse:
      b.AddBox(Surface::TownFacade, upper, max, Tint(h.color), {2.4f, 3.6f});
      break;
    case BuildingKind::Office:
      b.AddBox(Surface::GlassFacade, upper, max, Tint(h.color) * Color{0.8f, 0.9f, 1.0f, 1}, {3.6f, 3.6f});
      break;
  }
  if (shops) ShopFloor(b, min, {max.x, base, max.z}, hash, kind != BuildingKind::Office);
  Roof(b, min, max, Tint(h.roof), kind, hash);
}

}  // namespace city
