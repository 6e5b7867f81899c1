#include "content/vehicles/car_tuning_parts.h"

#include <cmath>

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

GameObject& Piece(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                  const Vector3& at, const Vector3& euler = {0, 0, 0}) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalEulerAngles(euler);
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(m);
  return *go;
}

// Meshes and materials of each set, made once and shared by every wheel.
struct RimParts {
  std::shared_ptr<Mesh> rim, spoke;
  std::shared_ptr<Material> rimPaint, spokePaint;
};
const RimParts& Parts(int set) {
  static const auto parts = [] {
    std::array<RimParts, kWheelSets> p;
    for (int i = 0; i < kWheelSets; ++i) {
      const RimStyle& s = kRims[i];
      const float r = kTyreRadius * s.dish;
      p[i].rim = Mesh::Cylinder(r, kTyreWidth + 0.02f);
      p[i].spoke = Mesh::Box({0.03f, r * 0.95f, s.spokeWidth});
      p[i].rimPaint = Material::Make(s.rim);
      p[i].rimPaint->smoothness = 0.8f;
      p[i].spokePaint = Material::Make(s.spoke);
    }
    return p;
  }();
  return parts[set - 1];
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
  static const auto tyre = Mesh::Cylinder(kTyreRadius, kTyreWidth);
  static const auto rubber = Material::Make({0.08f, 0.08f, 0.08f, 1});
  GameObject* wheel = GameObject::Create(name, &parent.transform());
  const RimStyle& style = kRims[set - 1];
  const RimParts& p = Parts(set);
  Piece(*wheel, "tyre", tyre, rubber, {0, 0, 0}, {0, 0, 90});
  Piece(*wheel, "rim", p.rim, p.rimPaint, {0, 0, 0}, {0, 0, 90});
  const float out = right ? 1.0f : -1.0f;
  const float face = out * (kTyreWidth / 2 + 0.02f);
  const float half = kTyreRadius * style.dish * 0.95f / 2;
  for (int i = 0; i < style.spokes; ++i) {
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(style.spokes);
    const float rad = eng::Mathf::Deg2Rad * a;
    Piece(*wheel, "spoke", p.spoke, p.spokePaint, {face, half * std::cos(rad), half * std::sin(rad)}, {a, 0, 0});
  }
  return *wheel;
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
  std::array<GameObject*, kSpoilers> out{};
  for (int i = 0; i < kSpoilers; ++i) {
    const Wing& w = kWings[i];
    GameObject* spoiler = GameObject::Create(name(i + 1), &parent.transform());
    spoiler->transform().SetLocalPosition(at);
    const auto& look = i == 0 ? paint : carbon;
    Piece(*spoiler, "blade", Mesh::Box(w.blade), look, {0, w.postHeight + w.blade.y / 2, 0}, {-6, 0, 0});
    if (w.postHeight > 0)
      for (float side : {-0.5f, 0.5f})
        Piece(*spoiler, "post", Mesh::Box({0.06f, w.postHeight, 0.08f}), carbon, {side, w.postHeight / 2, 0});
    if (w.endPlates)
      for (float side : {-1.0f, 1.0f})
        Piece(*spoiler, "end_plate", Mesh::Box({0.03f, 0.2f, 0.45f}), carbon,
              {side * w.blade.x / 2, w.postHeight, 0});
    spoiler->SetActive(false);
    out[i] = spoiler;
  }
  return out;
}

}  // namespace content
