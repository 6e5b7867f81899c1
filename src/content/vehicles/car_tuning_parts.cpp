#include "content/vehicles/car_tuning_parts.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/transform.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::Mesh;
using eng::Vector3;

constexpr float kTyreRadius = 0.4f;
constexpr float kTyreWidth = 0.26f;

constexpr RimStyle kRims[kWheelSets] = {
    {5, 0.6f, 0.09f, {0.7f, 0.7f, 0.72f, 1}, {0.08f, 0.08f, 0.08f, 1}},      // silver, five dark spokes
    {6, 0.68f, 0.07f, {0.1f, 0.1f, 0.11f, 1}, {0.75f, 0.75f, 0.78f, 1}},     // black dish, six bright spokes
    {10, 0.7f, 0.04f, {0.9f, 0.72f, 0.2f, 1}, {0.95f, 0.8f, 0.3f, 1}},       // gold, ten thin spokes
    {3, 0.62f, 0.14f, {0.8f, 0.1f, 0.08f, 1}, {0.95f, 0.95f, 0.95f, 1}},     // red, three wide white spokes
    {8, 0.74f, 0.05f, {0.55f, 0.35f, 0.18f, 1}, {0.2f, 0.12f, 0.06f, 1}},    // bronze, eight spokes
    {4, 0.72f, 0.16f, {0.95f, 0.95f, 0.97f, 1}, {0.2f, 0.5f, 0.95f, 1}},     // white, four blue blades
};

GameObject& Piece(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> m) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(m);
  return *go;
}

eng::Matrix4 At(const Vector3& p, const eng::Quaternion& turn = eng::Quat::identity) {
  return glm::translate(eng::Matrix4(1.0f), p) * glm::mat4_cast(turn);
}

// One wheel of a set in one mesh coloured per part, built round Y with its
// face at +y: tyre with rounded sidewalls, the rim's lip and barrel, a dark
// disc behind the spokes so nothing shows through, the spokes and the hub.
std::shared_ptr<Mesh> WheelAroundY(const RimStyle& s) {
  constexpr float R = kTyreRadius, W = kTyreWidth / 2;
  constexpr Color kTyre{0.07f, 0.07f, 0.075f, 1}, kDisc{0.22f, 0.22f, 0.23f, 1};
  const float rim = R * s.dish;
  auto m = std::make_shared<Mesh>();
  const eng::Matrix4 none(1.0f);
  m->Append(*Mesh::Lathe({{rim, -W}, {R * 0.85f, -W - 0.01f}, {R * 0.96f, -W + 0.005f}, {R, -W + 0.03f},
                          {R, W - 0.03f}, {R * 0.96f, W - 0.005f}, {R * 0.85f, W + 0.01f}, {rim, W}}),
            none, kTyre);
  m->Append(*Mesh::Lathe({{rim, W}, {rim - 0.015f, W + 0.012f}, {rim * 0.86f, W - 0.02f}, {rim * 0.86f, -W + 0.04f}}),
            none, s.rim);
  m->Append(*Mesh::Lathe({{rim * 0.86f, -0.04f}, {0, -0.04f}}), none, kDisc);
  m->Append(*Mesh::Lathe({{0.07f, -0.04f}, {0.07f, W - 0.01f}, {0, W + 0.005f}}, 12), none, s.spoke);
  const float length = rim * 0.86f - 0.05f, mid = 0.05f + length / 2;
  const auto spoke = Mesh::Box({length, 0.03f, s.spokeWidth});
  for (int i = 0; i < s.spokes; ++i) {
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(s.spokes);
    const float rad = eng::Mathf::Deg2Rad * a;
    m->Append(*spoke, At({mid * std::cos(rad), W - 0.03f, -mid * std::sin(rad)}, eng::Quat::Euler(0, a, 0)), s.spoke);
  }
  return m;
}

// Every set's wheel, for the left and the right side, made once.
const std::shared_ptr<Mesh>& WheelMesh(int set, bool right) {
  static const auto meshes = [] {
    std::array<std::array<std::shared_ptr<Mesh>, 2>, kWheelSets> all;
    for (int i = 0; i < kWheelSets; ++i) {
      const auto round = WheelAroundY(kRims[i]);
      for (int side = 0; side < 2; ++side) {
        // The axle along x, the face outwards: a quarter turn about z takes
        // +y to +x (right) or to -x (left).
        const float turn = eng::Mathf::Deg2Rad * (side ? -90.0f : 90.0f);
        all[i][side] = std::make_shared<Mesh>();
        all[i][side]->Append(*round, glm::rotate(eng::Matrix4(1.0f), turn, Vector3{0, 0, 1}));
      }
    }
    return all;
  }();
  return meshes[size_t(set - 1)][right ? 1 : 0];
}

// Each spoiler in one mesh: a lip in the paint, or a wing on posts (with
// end plates on the tall one) in carbon.
struct Wing {
  float postHeight;  // 0: a lip on the lid itself
  Vector3 blade;
  bool endPlates;
};
constexpr Wing kWings[kSpoilers] = {
    {0, {1.5f, 0.06f, 0.14f}, false},
    {0.22f, {1.6f, 0.05f, 0.34f}, false},
    {0.45f, {1.72f, 0.06f, 0.4f}, true},
};
std::shared_ptr<Mesh> WingMesh(const Wing& w) {
  auto m = std::make_shared<Mesh>();
  m->Append(*Mesh::Box(w.blade), At({0, w.postHeight + w.blade.y / 2, 0}, eng::Quat::Euler(-6, 0, 0)));
  if (w.postHeight > 0)
    for (float side : {-0.5f, 0.5f}) m->Append(*Mesh::Box({0.06f, w.postHeight, 0.08f}), At({side, w.postHeight / 2, 0}));
  if (w.endPlates)
    for (float side : {-1.0f, 1.0f})
      m->Append(*Mesh::Box({0.03f, 0.2f, 0.45f}), At({side * w.blade.x / 2, w.postHeight, 0}));
  return m;
}

}  // namespace

const RimStyle& RimOf(int set) { return kRims[set - 1]; }

CarMaterials CarMaterials::Make(Color paint) {
  CarMaterials m{Material::Make(paint), Material::Make({0, 0, 0, 0.35f})};
  m.paint->smoothness = 0.6f;
  m.glass->transparent = true;  // light enough to see the driver
  m.glass->smoothness = 0.9f;
  return m;
}

GameObject& WheelModel(GameObject& parent, const std::string& name, int set, bool right) {
  static const auto paint = [] {
    auto m = Material::Make({1, 1, 1, 1});  // the mesh carries the colours
    m->smoothness = 0.5f;
    return m;
  }();
  return Piece(parent, name, WheelMesh(set, right), paint);
}

std::array<GameObject*, kWheelSets> AddWheelSets(GameObject& parent, bool right,
                                                 const std::function<std::string(int)>& name) {
  std::array<GameObject*, kWheelSets> sets{};
  for (int k = 1; k <= kWheelSets; ++k) {
    sets[k - 1] = &WheelModel(parent, name(k), k, right);
    if (k != 1) sets[k - 1]->SetActive(false);
  }
  return sets;
}

std::array<GameObject*, kSpoilers> AddSpoilers(GameObject& parent, const Vector3& at,
                                               const std::shared_ptr<Material>& paint,
                                               const std::function<std::string(int)>& name) {
  static const auto carbon = [] {
    auto m = Material::Make({0.07f, 0.07f, 0.08f, 1});
    m->smoothness = 0.7f;
    return m;
  }();
  static const auto meshes = [] {
    std::array<std::shared_ptr<Mesh>, kSpoilers> all;
    for (int i = 0; i < kSpoilers; ++i) all[size_t(i)] = WingMesh(kWings[i]);
    return all;
  }();
  std::array<GameObject*, kSpoilers> out{};
  for (int i = 0; i < kSpoilers; ++i) {
    GameObject& spoiler = Piece(parent, name(i + 1), meshes[size_t(i)], i == 0 ? paint : carbon);
    spoiler.transform().SetLocalPosition(at);
    spoiler.SetActive(false);
    out[i] = &spoiler;
  }
  return out;
}

}  // namespace content
