/*
 * Places the city's collectables by two routes. Secret packs are built on the spot by
 * BuildPickups, while for coins it only sets down spawn points that point to the Coin template.
 * Coins and packs share the floating height, the trigger sphere, the glow mesh and the ring
 * template. The coin, gear and glow meshes are function statics, so later pickups reuse them.
 */
#include "content/pickups/pickups.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "content/layers.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "world/MoneySpawnPoint.h"
#include "world/Parent_to_SceneObject.h"
#include "world/moneta.h"
#include "world/money_ring_destroy.h"
#include "world/secretpack.h"

namespace content::pickups {

namespace {

using eng::GameObject;
using eng::Material;
using eng::Mesh;
using eng::Vector3;

constexpr float kHeight = 0.9f;  // the models float at about knee to hip height

std::shared_ptr<Material> Glowing(eng::Color base, eng::Color glow) {
  auto m = Material::Make(base);
  m->smoothness = 0.8f;
  m->emission = glow;
  return m;
}
// The alpha passed in, 0.3 to 0.35 here, makes the halo faint; the emission takes the same hue at
// full alpha.
std::shared_ptr<Material> Halo(eng::Color c) {
  auto m = Material::Make(c);
  m->transparent = true;
  m->emission = {c.r, c.g, c.b, 1};
  return m;
}

GameObject& Shape(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  const Vector3& at = {}, const Vector3& euler = {}) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalEulerAngles(euler);
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(material);
  return *go;
}

eng::Matrix4 At(const Vector3& at, const Vector3& euler = {}) {
  // The right-hand factor acts first: a part is turned about its own origin and then moved to
  // `at`. Swapping the factors would swing it round the parent's origin instead.
  return glm::translate(eng::Matrix4(1.0f), at) * glm::mat4_cast(eng::Quat::Euler(euler.x, euler.y, euler.z));
}

// Shapes merged into one mesh: a pickup spins every frame, and each object
// and renderer under it costs a transform and a bounds update per frame.
std::shared_ptr<Mesh> Merged(std::initializer_list<std::pair<const Mesh*, eng::Matrix4>> parts) {
  auto m = std::make_shared<Mesh>();
  for (const auto& [mesh, at] : parts) m->Append(*mesh, at);
  return m;
}

// A soft disc on the ground and a faint ball round the model: read as a
// glow without taking one of the few point lights.
GameObject& Glow(GameObject& root, const char* name, const std::shared_ptr<Material>& halo) {
  // The temporary meshes live until this whole initialiser ends, so their raw pointers are valid
  // while Merged reads them, but must not be kept after it returns. The ball reaches from 0.35 to
  // 1.45 in height.
  static const auto glow = Merged({{Mesh::Cylinder(0.8f, 0.02f, 32).get(), At({0, 0.03f, 0})},
                                   {Mesh::Sphere(0.55f, 16).get(), At({0, kHeight, 0})}});
  GameObject& go = Shape(root, name, glow, halo);
  go.GetComponent<eng::MeshRenderer>()->castShadows = false;
  return go;
}

void Trigger(GameObject& root, float radius) {
  auto* sphere = root.AddComponent<eng::SphereCollider>();
  sphere->SetRadius(radius);
  // Centred on the floating model; with the callers' radius of 0.9 the sphere reaches from the
  // ground to 1.8.
  sphere->SetCenter({0, kHeight, 0});
  sphere->SetTrigger(true);
}

// Every object of a pickup on the pickups' layer, which the main camera
// stops drawing sooner than the city.
void OnPickupsLayer(eng::Transform& t) {
  // Sets this object and then, by recursion, all its descendants. Call it after the last child is
  // made, since an object added later is not touched.
  t.gameObject().layer = content::layers::kPickups;
  for (eng::Transform* child : t.children()) OnPickupsLayer(*child);
}

GameObject& CoinModel(GameObject& root) {
  // The stamp is narrower but thicker than the coin, 0.09 against 0.07, so it stands out 0.01 on
  // each face.
  static const auto gold = Glowing({1.0f, 0.8f, 0.2f, 1}, {0.5f, 0.36f, 0.05f, 1});
  // A face with a raised stamp on both sides.
  static const auto coin = Merged({{Mesh::Cylinder(0.32f, 0.07f, 32).get(), At({})},
                                   {Mesh::Cylinder(0.24f, 0.09f, 32).get(), At({})}});
  // The cylinder's axis is vertical, so a quarter turn about x stands the coin on its edge.
  return Shape(root, "coin", coin, gold, {0, kHeight, 0}, {90, 0, 0});
}

std::shared_ptr<Mesh> Gear() {
  constexpr int kTeeth = 10;
  const auto hub = Mesh::Cylinder(0.24f, 0.12f, 24);
  const auto tooth = Mesh::Box({0.1f, 0.12f, 0.12f});
  auto gear = std::make_shared<Mesh>();
  gear->Append(*hub, At({}));
  for (int i = 0; i < kTeeth; ++i) {
    // Ten teeth sit 36 degrees apart. Each is 0.1 long and centred at 0.28, so it spans 0.23 to
    // 0.33 from the middle and sinks 0.01 into the hub of radius 0.24. The turn by the negated
    // angle keeps its long axis pointing outward.
    const float a = 6.2831853f * static_cast<float>(i) / kTeeth;
    gear->Append(*tooth, At({0.28f * std::cos(a), 0, 0.28f * std::sin(a)}, {0, -glm::degrees(a), 0}));
  }
  return gear;
}

GameObject& GearModel(GameObject& root) {
  static const auto gold = Glowing({0.95f, 0.7f, 0.15f, 1}, {0.55f, 0.35f, 0.02f, 1});
  static const auto gear = Gear();
  return Shape(root, "gear", gear, gold, {0, kHeight, 0}, {90, 0, 0});
}

}  // namespace

const eng::Prefab& CoinRing() {
  // Static, because coins and packs store the address of this template and it has to stay valid
  // after the call.
  static const eng::Prefab ring{"ring_sound_destroy", [](GameObject& root) {
    auto* s = root.AddComponent<eng::AudioSource>();
    s->spatialBlend = 1;
    s->minDistance = 4;
    root.AddComponent<game::money_ring_destroy>()->money_ring = eng::ClipLibrary::Get("ring");
  }};
  return ring;
}

const eng::Prefab& Coin() {
  static const eng::Prefab coin{"moneta", [](GameObject& root) {
    static const auto coinHalo = Halo({1, 0.85f, 0.3f, 0.3f});
    static const auto gearHalo = Halo({1, 0.55f, 0.15f, 0.35f});
    // Both models and both halos are built for every coin and handed to moneta; nothing here
    // chooses between coin and gear.
    auto* m = root.AddComponent<game::moneta>();
    m->moneymodel = &CoinModel(root);
    m->goldpartmodel = &GearModel(root);
    m->moneyLight = &Glow(root, "coin_glow", coinHalo);
    m->goldpartLight = &Glow(root, "gear_glow", gearHalo);
    m->ring_sound_destroy = &CoinRing();
    Trigger(root, 0.9f);
    root.AddComponent<game::Parent_to_SceneObject>()->Parent_name = kPickupsName;
    OnPickupsLayer(root.transform());
  }};
  return coin;
}

void BuildPickups(const city::CityData& city) {
  GameObject* points = GameObject::Create("MoneySpawnPoints");
  for (const Vector3& at : city.placements.coins) {
    GameObject* go = GameObject::Create("MoneySpawnPoint", &points->transform());
    go->transform().SetPosition(at);
    go->AddComponent<game::MoneySpawnPoint>()->money_pref = &Coin();
  }

  // A parcel tied with a glowing ribbon.
  static const auto paper = Glowing({0.55f, 0.35f, 0.2f, 1}, {0.12f, 0.07f, 0.02f, 1});
  static const auto ribbon = Glowing({0.3f, 0.9f, 1.0f, 1}, {0.15f, 0.55f, 0.7f, 1});
  static const auto halo = Halo({0.35f, 0.85f, 1.0f, 0.3f});
  const auto box = Mesh::Box({0.6f, 0.42f, 0.5f});
  // Each band is 0.02 larger than the parcel across the faces it wraps, so it shows 0.01 above the
  // paper instead of lying in the same plane.
  const auto bands = Merged({{Mesh::Box({0.62f, 0.44f, 0.08f}).get(), At({})},
                             {Mesh::Box({0.08f, 0.44f, 0.52f}).get(), At({})}});
  // Has to bear the same name that Coin gives to Parent_to_SceneObject. The packs do not hang here
  // but under their own root.
  GameObject::Create(kPickupsName);
  GameObject* packs = GameObject::Create("Secretpacks");
  for (const city::Pack& p : city.placements.packs) {
    GameObject* go = GameObject::Create("secretpack_" + std::to_string(p.pack_nomber), &packs->transform());
    go->transform().SetPosition(p.pos);
    auto* pack = go->AddComponent<game::secretpack>();
    pack->pack_nomber = p.pack_nomber;
    pack->ring_sound_destroy = &CoinRing();
    GameObject& parcel = Shape(*go, "parcel", box, paper, {0, kHeight, 0});
    // A child of the parcel, so it inherits the floating height and needs no offset.
    Shape(parcel, "ribbon", bands, ribbon);
    Glow(*go, "glow", halo);
    Trigger(*go, 0.9f);
    OnPickupsLayer(go->transform());
  }
}

}  // namespace content::pickups
