#include "content/city/city_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "content/city/city_buildings.h"
#include "content/city/static_batcher.h"
#include "content/layers.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh.h"

namespace city {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector3;

constexpr float kSlab = 0.5f;  // thickness of ground pieces

// Static colliders grouped on one object per tag: every box is axis-aligned.
class ColliderGroups {
 public:
  explicit ColliderGroups(eng::Transform* root) : root_(root) {}
  // Solid boxes longer than kMaxPiece are laid as a row of pieces: Bullet's
  // queries against a box hundreds of metres long lose precision, so wheel
  // rays and capsules would fall through long roads now and then.
  void Box(const char* tag, const Vector3& min, const Vector3& max, bool trigger = false, float piece = kMaxPiece) {
    if (trigger) return Piece(tag, min, max, true);
    const int nx = int(std::ceil((max.x - min.x) / piece)), nz = int(std::ceil((max.z - min.z) / piece));
    const float sx = (max.x - min.x) / float(nx), sz = (max.z - min.z) / float(nz);
    for (int i = 0; i < nx; ++i)
      for (int k = 0; k < nz; ++k)
        Piece(tag, {min.x + sx * float(i), min.y, min.z + sz * float(k)},
              {i + 1 == nx ? max.x : min.x + sx * float(i + 1), max.y, k + 1 == nz ? max.z : min.z + sz * float(k + 1)},
              false);
  }
  int count = 0, objects = 0;
  static constexpr float kMaxPiece = 40;  // metres

 private:

  void Piece(const char* tag, const Vector3& min, const Vector3& max, bool trigger) {
    GameObject*& go = groups_[std::string(tag) + (trigger ? "_trigger" : "")];
    if (!go) {
      go = GameObject::Create(std::string("colliders_") + tag, root_);
      go->tag = tag;
      // Buildings, walls and props stay on the default layer; traffic probes
      // look along it and over the ground.
      if (go->tag != "Untagged") go->layer = content::layers::kGround;
      ++objects;
    }
    auto* c = go->AddComponent<eng::BoxCollider>();
    c->SetCenter((min + max) * 0.5f);
    c->SetSize(max - min);
    c->SetTrigger(trigger);
    ++count;
  }

  eng::Transform* root_;
  std::map<std::string, GameObject*> groups_;
};

void Ground(StaticBatcher& b, ColliderGroups& c, Surface s, const char* tag, const Rect& r, float top,
            const Color& tint = {}) {
  Vector3 min{r.minX, top - kSlab, r.minZ}, max{r.maxX, top, r.maxZ};
  b.AddBox(s, min, max, tint, {4, 4});
  c.Box(tag, min, max);
}

void Buildings(const CityData& d, StaticBatcher& b, ColliderGroups& c) {
  const float base = d.groundHeight;
  for (const Building& h : d.buildings) {
    AddBuilding(b, h, base);
    c.Box("Untagged", {h.x - h.width / 2, base, h.z - h.depth / 2},
          {h.x + h.width / 2, base + h.height + 0.6f, h.z + h.depth / 2});
  }
}

eng::Matrix4 Place(const Vector3& p, float yaw, const Vector3& scale = {1, 1, 1}) {
  eng::Matrix4 m = glm::translate(eng::Matrix4(1.0f), p);
  m = m * glm::mat4_cast(eng::Quat::Euler(0, yaw, 0));
  return glm::scale(m, scale);
}

// Fixed props: shapes batched, collision as an axis-aligned box (yaws are
// multiples of 90 degrees, or the shape is round). Bins, signs and fence
// pieces break loose and are built apart (content/props).
void Props(const CityData& d, StaticBatcher& b, ColliderGroups& c) {
  static const auto pole = eng::Mesh::Cylinder(0.09f, 1.0f, 8);
  static const auto cube = eng::Mesh::Box({1, 1, 1});
  static const auto ball = eng::Mesh::Sphere(1.0f, 8);
  static const auto cone = eng::Mesh::Cone(1.0f, 1.0f, 8);
  static const auto drum = eng::Mesh::Cylinder(1.0f, 1.0f, 16);
  for (const Prop& p : d.props) {
    const bool small = p.kind == "bench";
    if (small) b.SetLayer(content::layers::kSmallProps, StaticBatcher::kSmallCell);
    else b.SetLayer(0);
    const Vector3 at = p.pose.pos;
    const float yaw = p.pose.yaw;
    bool across = std::fmod(std::abs(yaw) + 45.0f, 180.0f) > 90.0f;  // long side along x or z
    auto footprint = [&](float w, float dpt, float h) {
      float hx = (across ? dpt : w) / 2, hz = (across ? w : dpt) / 2;
      c.Box("Untagged", {at.x - hx, at.y, at.z - hz}, {at.x + hx, at.y + h, at.z + hz});
    };
    if (p.kind == "lamp") {
      b.Add(Surface::Metal, *pole, Place(at + Vector3(0, 3.0f, 0), 0, {1, 6.0f, 1}));
      Vector3 arm = at + eng::Quat::Rotate(eng::Quat::Euler(0, yaw, 0), Vector3(0, 6.0f, 0.6f));
      b.Add(Surface::LampGlow, *cube, Place(arm, yaw, {0.35f, 0.18f, 0.8f}));
      footprint(0.25f, 0.25f, 6.0f);
    } else if (p.kind == "tree") {
      b.Add(Surface::Bark, *pole, Place(at + Vector3(0, 1.5f, 0), 0, {2.2f, 3.0f, 2.2f}));
      b.Add(Surface::Foliage, *ball, Place(at + Vector3(0, 4.2f, 0), yaw, {2.4f, 2.2f, 2.4f}));
      footprint(0.45f, 0.45f, 3.0f);
    } else if (p.kind == "palm") {
      b.Add(Surface::Bark, *pole, Place(at + Vector3(0, 3.5f, 0), 0, {1.8f, 7.0f, 1.8f}));
      b.Add(Surface::Foliage, *cone, Place(at + Vector3(0, 6.6f, 0), yaw, {2.6f, 1.2f, 2.6f}));
      footprint(0.35f, 0.35f, 7.0f);
    } else if (p.kind == "bench") {
      b.Add(Surface::Wood, *cube, Place(at + Vector3(0, 0.45f, 0), yaw, {1.8f, 0.08f, 0.5f}));
      b.Add(Surface::Wood, *cube, Place(at + eng::Quat::Rotate(eng::Quat::Euler(0, yaw, 0), {0, 0.75f, -0.23f}), yaw,
                                        {1.8f, 0.5f, 0.06f}));
      b.Add(Surface::Metal, *cube, Place(at + Vector3(0, 0.22f, 0), yaw, {1.6f, 0.44f, 0.4f}));
      footprint(1.8f, 0.55f, 1.0f);
    } else if (p.kind == "kiosk") {
      b.Add(Surface::Wall, *cube, Place(at + Vector3(0, 1.4f, 0), yaw, {4.0f, 2.8f, 3.0f}), {0.9f, 0.6f, 0.3f, 1});
      b.Add(Surface::Roof, *cube, Place(at + Vector3(0, 2.95f, 0), yaw, {4.6f, 0.3f, 3.6f}), {0.8f, 0.2f, 0.2f, 1});
      footprint(4.0f, 3.0f, 3.1f);
    } else if (p.kind == "fountain") {
      b.Add(Surface::Stone, *drum, Place(at + Vector3(0, 0.3f, 0), 0, {4.0f, 0.6f, 4.0f}));
      b.Add(Surface::FountainWater, *drum, Place(at + Vector3(0, 0.55f, 0), 0, {3.7f, 0.02f, 3.7f}));
      b.Add(Surface::Stone, *drum, Place(at + Vector3(0, 1.2f, 0), 0, {0.5f, 2.4f, 0.5f}));
      b.Add(Surface::Stone, *drum, Place(at + Vector3(0, 2.3f, 0), 0, {1.4f, 0.2f, 1.4f}));
      footprint(8.0f, 8.0f, 0.6f);
    } else if (p.kind == "lifeguard") {
      for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
          b.Add(Surface::Wood, *cube, Place(at + Vector3(sx * 1.1f, 1.25f, sz * 1.1f), 0, {0.15f, 2.5f, 0.15f}));
      b.Add(Surface::Wall, *cube, Place(at + Vector3(0, 3.2f, 0), yaw, {2.8f, 1.6f, 2.8f}), {0.95f, 0.35f, 0.3f, 1});
      footprint(2.6f, 2.6f, 4.0f);
    }
  }
  b.SetLayer(0);
}

void Markings(const CityData& d, StaticBatcher& b) {
  float y = d.groundHeight + 0.015f;
  for (const Rect& m : d.markings) b.AddQuad(Surface::Marking, m.minX, m.minZ, m.maxX, m.maxZ, y);
  // Zebra bars lie along the traffic, side by side across the road.
  for (size_t i = 0; i < d.crossings.size(); ++i) {
    const Rect& r = d.crossings[i];
    if (d.crossingsAcrossX[i])
      for (float x = r.minX + 0.5f; x + 0.5f <= r.maxX; x += 1.1f) b.AddQuad(Surface::Marking, x, r.minZ + 0.3f, x + 0.55f, r.maxZ - 0.3f, y);
    else
      for (float z = r.minZ + 0.5f; z + 0.5f <= r.maxZ; z += 1.1f) b.AddQuad(Surface::Marking, r.minX + 0.3f, z, r.maxX - 0.3f, z + 0.55f, y);
  }
}

// A room far from town: floor tagged "Floor", walls with a doorway gap.
void Room(StaticBatcher& b, ColliderGroups& c, const Rect& f, float y, float height) {
  Ground(b, c, Surface::Floor, "Floor", f, y);
  const float t = 0.2f, door = 1.2f, cx = (f.minX + f.maxX) / 2;
  auto wall = [&](Vector3 a, Vector3 z) {
    b.AddBox(Surface::Wall, a, z, {}, {3, 3});
    c.Box("Untagged", a, z);
  };
  wall({f.minX - t, y, f.minZ - t}, {cx - door, y + height, f.minZ});
  wall({cx + door, y, f.minZ - t}, {f.maxX + t, y + height, f.minZ});
  wall({f.minX - t, y, f.maxZ}, {f.maxX + t, y + height, f.maxZ + t});
  wall({f.minX - t, y, f.minZ}, {f.minX, y + height, f.maxZ});
  wall({f.maxX, y, f.minZ}, {f.maxX + t, y + height, f.maxZ});
}

// An interior's ceiling over its walls, and the closed front door in the
// doorway gap with the wall above it (the doorway's trigger stands in front).
void CeilingAndDoor(StaticBatcher& b, ColliderGroups& c, const Rect& f, float y, float height) {
  constexpr Color kCeiling{0.96f, 0.95f, 0.92f, 1};
  const float t = 0.2f, door = 1.2f, cx = (f.minX + f.maxX) / 2, doorTop = y + 2.3f;
  const Vector3 ceilingMin{f.minX - t, y + height, f.minZ - t}, ceilingMax{f.maxX + t, y + height + t, f.maxZ + t};
  b.AddBox(Surface::Wall, ceilingMin, ceilingMax, kCeiling, {3, 3});
  b.AddUnderside(Surface::Wall, f.minX, f.minZ, f.maxX, f.maxZ, y + height, kCeiling);  // seen from the room
  c.Box("Untagged", ceilingMin, ceilingMax);
  const Vector3 lintelMin{cx - door, doorTop, f.minZ - t}, lintelMax{cx + door, y + height, f.minZ};
  b.AddBox(Surface::Wall, lintelMin, lintelMax, {}, {3, 3});
  c.Box("Untagged", lintelMin, lintelMax);
  const Vector3 panelMin{cx - door, y, f.minZ - 0.14f}, panelMax{cx + door, doorTop, f.minZ - 0.06f};
  b.AddBox(Surface::Wood, panelMin, panelMax, {0.75f, 0.5f, 0.32f, 1}, {1, 1});
  c.Box("Untagged", panelMin, panelMax);
  b.AddBox(Surface::Metal, {cx + door - 0.35f, y + 1.0f, f.minZ - 0.06f}, {cx + door - 0.2f, y + 1.06f, f.minZ + 0.02f});
}

// Kerb-high steps from `floor` up to `top` along the stair's run (along x or
// z), each solid down to the floor, then the landing at the top. Each step
// draws as a painted body under a wooden tread whose nose stands out over the
// riser, so the stair's side shows the steps' profile and each riser is set
// off from the tread above it.
void Steps(StaticBatcher& b, ColliderGroups& c, const Stair& s, float floor, float top) {
  constexpr float kTread = 0.04f, kNose = 0.03f;
  constexpr eng::Color kPaint{0.56f, 0.5f, 0.44f, 1};
  const Vector3 run = s.top - s.bottom;
  const bool alongX = std::abs(run.x) > std::abs(run.z);
  const float length = alongX ? run.x : run.z;
  const int count = std::max(1, int(std::round((top - floor) / 0.16f)));
  const float tread = length / float(count), rise = (top - floor) / float(count), half = s.width / 2;
  // A box from `from` to `to` along the run, across the stair's width.
  auto along = [&](float from, float to, float low, float high) {
    const float a = std::min(from, to), z = std::max(from, to);
    const Vector3 min = alongX ? Vector3{s.bottom.x + a, low, s.bottom.z - half}
                               : Vector3{s.bottom.x - half, low, s.bottom.z + a};
    const Vector3 max = alongX ? Vector3{s.bottom.x + z, high, s.bottom.z + half}
                               : Vector3{s.bottom.x + half, high, s.bottom.z + z};
    return std::pair{min, max};
  };
  auto block = [&](float from, float to, float height) {
    const auto [min, max] = along(from, to, floor, height);
    c.Box("Floor", min, max);
    const auto [bodyMin, bodyMax] = along(from, to, floor, height - kTread);
    b.AddBox(Surface::Plain, bodyMin, bodyMax, kPaint, {1, 1});
    const auto [treadMin, treadMax] = along(from - std::copysign(kNose, length), to, height - kTread, height);
    b.AddBox(Surface::Wood, treadMin, treadMax, {}, {1, 1});
  };
  for (int i = 0; i < count; ++i) block(tread * float(i), tread * float(i + 1), floor + rise * float(i + 1));
  block(length, length + std::copysign(s.landing, length), top);
}

}  // namespace

CityStats BuildCity(const CityData& d, GameObject** rootOut, const std::function<void(StaticBatcher&)>& alsoBatch) {
  CityStats st;
  GameObject* root = GameObject::Create("City");
  if (rootOut) *rootOut = root;
  StaticBatcher b;
  ColliderGroups c(&root->transform());
  const float g = d.groundHeight;

  // The open ground and its markings: flat, with nothing under them to shade.
  b.SetCastsShadows(false);
  for (const Road& r : d.roads) Ground(b, c, Surface::Asphalt, "Street", r.area, g);
  for (const Rect& r : d.sidewalks) Ground(b, c, Surface::Sidewalk, "Street", r, g + d.kerb);
  for (const Rect& r : d.blocks) Ground(b, c, Surface::Lawn, "Grass", r, g + 0.05f);
  for (const Rect& r : d.plazas) Ground(b, c, Surface::Paving, "Stone", r, g + 0.1f);
  for (const Rect& r : d.parks) Ground(b, c, Surface::Lawn, "Grass", r, g + 0.1f, {0.85f, 1.05f, 0.85f, 1});
  for (const Rect& r : d.fields) Ground(b, c, Surface::Lawn, "Grass", r, g, {0.95f, 1.0f, 0.8f, 1});
  Ground(b, c, Surface::Sand, "Grass", d.beach, g);
  b.SetCastsShadows(true);
  // The sea: a solid body tagged "Water" whose top stands above the beach,
  // so a car driving in meets it with its body (which restarts the level)
  // and a walker stops at the water's edge; its pieces may be long, as no
  // wheel rolls on it. The shore zone is where the sea is heard.
  for (const Rect& r : d.sea) {
    b.AddQuad(Surface::Water, r.minX, r.minZ, r.maxX, r.maxZ, d.seaLevel);
    c.Box("Water", {r.minX, g - 10.0f, r.minZ}, {r.maxX, d.seaTop, r.maxZ}, false, 5 * ColliderGroups::kMaxPiece);
  }
  for (const auto& w : d.edgeWalls) {
    const Vector3 min{w.area.minX, g, w.area.minZ}, max{w.area.maxX, g + w.height, w.area.maxZ};
    b.AddBox(Surface::Wall, min, max, {}, {3, 3});
    c.Box("Untagged", min, max);
  }
  Ground(b, c, Surface::Floor, "Floor", d.roomsGround, g - 0.02f);
  c.Box("sea_zone", {d.seaZone.minX, d.seaZoneBottom, d.seaZone.minZ}, {d.seaZone.maxX, d.seaZoneTop, d.seaZone.maxZ},
        true);

  b.SetCastsShadows(false);
  Markings(d, b);
  b.SetCastsShadows(true);
  Buildings(d, b, c);
  Props(d, b, c);
  for (const Interior& in : d.placements.interiors) {
    Room(b, c, in.floor, g, in.upperFloor ? in.upperY - g + in.height : in.height);
    if (in.upperFloor) {
      const Rect& u = *in.upperFloor;
      Ground(b, c, Surface::Floor, "Floor", u, in.upperY);
      b.AddUnderside(Surface::Wall, u.minX, u.minZ, u.maxX, u.maxZ, in.upperY - kSlab);  // the ceiling below it
    }
    if (in.stair) Steps(b, c, *in.stair, g, in.upperY);
    CeilingAndDoor(b, c, in.floor, g, in.upperFloor ? in.upperY - g + in.height : in.height);
  }
  Room(b, c, d.placements.garage.floor, g, 5.0f);
  if (alsoBatch) alsoBatch(b);

  st.triangles = b.triangleCount();
  st.batches = b.Flush(&root->transform());
  st.colliders = c.count;
  st.objects = 1 + st.batches + c.objects;
  return st;
}

}  // namespace city
