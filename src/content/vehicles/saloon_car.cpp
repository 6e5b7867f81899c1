#include "content/vehicles/saloon_car.h"
#include "content/vehicles/car_body_elements.h"
#include "content/vehicles/car_components_wiring.h"
#include "content/vehicles/car_parts.h"

#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderers.h"
#include "vehicle/VehicleControl.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::Mesh;
using eng::Vector3;

// Car dimensions (metres), origin at the wheel-centre height in the middle.
constexpr Vector3 kBodySize{1.8f, 0.7f, 4.4f};
constexpr Vector3 kBodyCentre{0.0f, 0.2f, 0.0f};
constexpr Vector3 kCabinSize{1.6f, 0.55f, 2.3f};
constexpr Vector3 kCabinCentre{0.0f, 0.82f, -0.2f};

GameObject* Part(GameObject& parent, std::string name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, const Vector3& position,
                 const Vector3& euler = {0, 0, 0}) {
  GameObject* go = GameObject::Create(std::move(name), &parent.transform());
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalEulerAngles(euler);
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(material);
  return go;
}

std::shared_ptr<Material> Glow(Color c) {
  auto m = Material::Make(c);
  m->emission = c;
  return m;
}

// The cabin as a roof on four corner pillars over a waist rail, open
// between them, so the driver shows through the glass.
void AddCabinFrame(GameObject& root, const std::shared_ptr<Material>& paint) {
  constexpr float kRoof = 0.06f, kRail = 0.1f, kPillar = 0.1f;
  const float bottom = kCabinCentre.y - kCabinSize.y / 2;
  const float top = kCabinCentre.y + kCabinSize.y / 2;
  const float halfX = kCabinSize.x / 2, halfZ = kCabinSize.z / 2;
  Part(root, "cabin_roof", Mesh::Box({kCabinSize.x, kRoof, kCabinSize.z}), paint,
       {0, top - kRoof / 2, kCabinCentre.z});
  for (float side : {-1.0f, 1.0f}) {
    Part(root, "cabin_rail", Mesh::Box({kPillar / 2, kRail, kCabinSize.z}), paint,
         {side * (halfX - kPillar / 4), bottom + kRail / 2, kCabinCentre.z});
    Part(root, "cabin_rail", Mesh::Box({kCabinSize.x, kRail, kPillar / 2}), paint,
         {0, bottom + kRail / 2, kCabinCentre.z + side * (halfZ - kPillar / 4)});
    for (float end : {-1.0f, 1.0f})
      Part(root, "cabin_pillar", Mesh::Box({kPillar, kCabinSize.y, kPillar}), paint,
           {side * (halfX - kPillar / 2), kCabinCentre.y, kCabinCentre.z + end * (halfZ - kPillar / 2)});
  }
}

}  // namespace

void AddSaloonBody(GameObject& root, const CarMaterials& materials) {
  const auto& paint = materials.paint;
  const auto& glass = materials.glass;
  auto trim = Material::Make({0.12f, 0.12f, 0.13f, 1.0f});

  Part(root, "body", Mesh::Box(kBodySize), paint, kBodyCentre);
  AddCabinFrame(root, paint);
  // Glass slightly proud of the cabin on every side.
  const float gy = kCabinCentre.y + 0.03f;
  Part(root, "front_glass", Mesh::Box({1.5f, 0.45f, 0.04f}), glass,
       {0, gy, kCabinCentre.z + kCabinSize.z / 2 + 0.01f});
  Part(root, "rear_glass", Mesh::Box({1.5f, 0.42f, 0.04f}), glass,
       {0, gy, kCabinCentre.z - kCabinSize.z / 2 - 0.01f});
  for (float side : {-1.0f, 1.0f})
    Part(root, side > 0 ? "right_glass" : "left_glass", Mesh::Box({0.04f, 0.42f, 2.0f}), glass,
         {side * (kCabinSize.x / 2 + 0.01f), gy, kCabinCentre.z});

  Part(root, "front_bumper", Mesh::Box({1.86f, 0.25f, 0.2f}), trim,
       {0, -0.05f, kBodySize.z / 2 + 0.05f});
  Part(root, "rear_bumper", Mesh::Box({1.86f, 0.25f, 0.2f}), trim,
       {0, -0.05f, -kBodySize.z / 2 - 0.05f});
  // Two exhaust pipes under the rear bumper, their open ends facing back.
  for (float side : {-1.0f, 1.0f})
    Part(root, side > 0 ? "exhaust_R" : "exhaust_L", Mesh::Cylinder(0.05f, 0.3f, 12), trim,
         {side * 0.5f, -0.22f, -kBodySize.z / 2 - 0.08f}, {90, 0, 0});
  for (float side : {-1.0f, 1.0f})
    Part(root, "headlight", Mesh::Box({0.35f, 0.14f, 0.04f}), Glow({1.0f, 0.95f, 0.8f, 1}),
         {side * 0.6f, 0.35f, kBodySize.z / 2 + 0.01f});
}

namespace {

// A lamp's point light sits a little behind the lamp, low and dim: at the
// driving model's full intensity it leaves a faint glow on the road behind
// the car and fades out before the doors, so it never tints the driver or
// the car's own pillars.
eng::Light* LampLight(GameObject& lamp, const Color& color, float range) {
  GameObject* at = GameObject::Create("lamp_light", &lamp.transform());
  at->transform().SetLocalPosition({0, -0.1f, -0.35f});
  auto* l = at->AddComponent<eng::Light>();
  l->color = color;
  l->range = range;
  l->intensity = 0.0f;
  return l;
}

void AddLights(GameObject& root, game::CarLights& lights) {
  const float z = -kBodySize.z / 2 - 0.02f;
  for (float side : {-1.0f, 1.0f}) {
    GameObject* lamp = Part(root, "brake_light", Mesh::Box({0.35f, 0.14f, 0.04f}),
                            Glow({0.9f, 0.05f, 0.05f, 1}), {side * 0.6f, 0.35f, z});
    lights.brakeLights.push_back(LampLight(*lamp, {0.32f, 0.03f, 0.03f, 1}, 2.0f));
    GameObject* rev = Part(root, "reverse_light", Mesh::Box({0.14f, 0.1f, 0.04f}),
                           Material::Make({0.85f, 0.85f, 0.85f, 1}), {side * 0.3f, 0.35f, z});
    lights.reverseLights.push_back(LampLight(*rev, {0.3f, 0.3f, 0.28f, 1}, 2.5f));
  }
}

// A wheel node (turned by the driving model) carrying the wheel model: the
// player's car has all six sets, named as the tuning switches them.
eng::Transform* AddWheel(GameObject& root, const std::string& corner, const Vector3& at, bool tunable) {
  GameObject* node = GameObject::Create("wheel_" + corner, &root.transform());
  node->transform().SetLocalPosition(at);
  const bool right = at.x > 0;
  if (tunable)
    AddWheelSets(*node, right, [&](int set) { return "game_wheel_0" + std::to_string(set) + "_" + corner; });
  else
    WheelModel(*node, "wheel_model", 1, right);
  return &node->transform();
}

void BuildSaloon(GameObject& root, const SaloonLook& look) {
  root.tag = "Vehicle";
  auto* body = root.AddComponent<eng::Rigidbody>();
  body->SetMass(1500.0f);
  for (auto [size, centre] : {std::pair{kBodySize, kBodyCentre}, std::pair{kCabinSize, kCabinCentre}}) {
    GameObject* shape = GameObject::Create("collider", &root.transform());
    shape->tag = "Vehicle";
    auto* box = shape->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
  }

  auto* driver = root.AddComponent<game::AIVehicle>();
  driver->vehicleStatus = look.status;
  auto* car = root.AddComponent<game::VehicleControl>();

  const CarMaterials materials = look.materials.paint ? look.materials : CarMaterials::Make(look.paint);
  const bool player = look.status == game::VehicleStatus::Player;
  AddSaloonBody(root, materials);
  if (player) {
    AddCarBodyElements(root, materials.paint);
    AddCarComponents(root);
    AddSpoilers(root.transform().Find("car_baggage")->gameObject(), kSaloonSpoilerOnLid, materials.paint,
                [](int n) { return "game_car_spoiler" + std::to_string(n); });
  }
  AddLights(root, car->carLights);

  game::ConnectWheel& w = car->carWheels.wheels;
  eng::Ref<eng::Transform>* nodes[] = {&w.frontRight, &w.frontLeft, &w.backRight, &w.backLeft};
  for (int i = 0; i < 4; ++i) *nodes[i] = AddWheel(root, kSaloonWheels[i].corner, kSaloonWheels[i].at, player);

  // Steering wheel in front of the driver's seat (left-hand drive).
  GameObject* steering = GameObject::Create("steering_wheel", &root.transform());
  steering->transform().SetLocalPosition({-0.4f, 0.75f, 0.55f});
  steering->transform().SetLocalEulerAngles({-20, 0, 0});
  // The disc faces along the column (local Z), so rolling the node turns it.
  Part(*steering, "rim", Mesh::Cylinder(0.18f, 0.03f), Material::Make({0.1f, 0.1f, 0.1f, 1}),
       {0, 0, 0}, {90, 0, 0});

  car->carSetting.carSteer = &steering->transform();
  SaloonDriving(*car);
  AddCarSounds(root, car->carSounds);
}

}  // namespace

eng::Prefab SaloonCar(const SaloonLook& look) {
  return {"SaloonCar", [look](GameObject& root) { BuildSaloon(root, look); }};
}

const eng::Prefab& TyreDust() {
  static const eng::Prefab dust{"TyreDust", [](GameObject& root) {
    auto* ps = root.AddComponent<eng::ParticleSystem>();
    ps->emissionEnabled = false;
    ps->loop = true;
    ps->playOnAwake = true;
    ps->rate = 30.0f;
    ps->lifetime = 1.2f;
    ps->startSpeed = 1.0f;
    ps->startSize = 0.6f;
    ps->gravity = -0.2f;
    ps->spread = 40.0f;
    ps->startColor = {0.4f, 0.4f, 0.4f, 0.6f};
  }};
  return dust;
}

}  // namespace content
