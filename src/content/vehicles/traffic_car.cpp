#include "content/vehicles/traffic_car.h"

#include <memory>

#include "content/layers.h"
#include "content/vehicles/car_body_elements.h"
#include "content/vehicles/car_components_wiring.h"
#include "content/vehicles/car_parts.h"
#include "content/vehicles/lamp_glow.h"
#include "content/vehicles/seated_driver.h"
#include "people/AIcar_randomcolor.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "vehicle/AIVehicle.h"
#include "vehicle/VehicleControl.h"
#include "world/DestroySceneObject.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::Mesh;
using eng::Vector3;

// Car-local measures, origin at the wheel-centre height in the middle.
constexpr float kWheelRadius = 0.4f;
constexpr float kWheelWidth = 0.26f;
constexpr float kTrackHalf = 0.8f;
constexpr float kAxleFront = 1.35f;
constexpr float kAxleBack = -1.3f;
constexpr float kProbeHeight = 0.15f;  // probe origins: bumper height
constexpr float kProbeAhead = 0.3f;    // beyond the bumpers

struct BodyShape {
  const char* name;
  Vector3 bodySize, bodyCentre, cabinSize, cabinCentre;
};
constexpr BodyShape kShapes[] = {
    {"TrafficSaloon", {1.8f, 0.7f, 4.4f}, {0, 0.2f, 0}, {1.6f, 0.55f, 2.3f}, {0, 0.82f, -0.2f}},
    {"TrafficHatchback", {1.76f, 0.7f, 3.9f}, {0, 0.2f, 0.05f}, {1.6f, 0.6f, 2.2f}, {0, 0.85f, -0.45f}},
    {"TrafficVan", {1.9f, 0.85f, 4.6f}, {0, 0.27f, 0}, {1.86f, 1.0f, 3.3f}, {0, 1.19f, -0.6f}},
};

eng::Matrix4 At(const Vector3& p, const Vector3& euler = {0, 0, 0}) {
  return glm::translate(eng::Matrix4(1.0f), p) * glm::mat4_cast(eng::Quat::Euler(euler.x, euler.y, euler.z));
}

void AddBox(Mesh& m, const Vector3& size, const Vector3& centre, const Color& tint = {}) {
  m.Append(*Mesh::Box(size), At(centre), tint);
}

GameObject* Renderer(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                     std::shared_ptr<Material> material, const Vector3& at = {0, 0, 0}) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->transform().SetLocalPosition(at);
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(material);
  return go;
}

std::shared_ptr<Material> Shared(Color c, float smoothness = 0.3f, Color emission = {0, 0, 0, 1}) {
  auto m = Material::Make(c);
  m->smoothness = smoothness;
  m->emission = emission;
  return m;
}

struct Materials {
  std::shared_ptr<Material> paint = Shared({0.8f, 0.8f, 0.8f, 1}, 0.6f);
  std::shared_ptr<Material> trim = Shared({0.12f, 0.12f, 0.13f, 1});
  std::shared_ptr<Material> glass = [] {
    auto m = Shared({0.35f, 0.45f, 0.55f, 0.35f}, 0.9f);
    m->transparent = true;
    return m;
  }();
  std::shared_ptr<Material> headlight = Shared({1.0f, 0.95f, 0.8f, 1}, 0.5f, {1.0f, 0.95f, 0.8f, 1});
  std::shared_ptr<Material> wheel = Shared({1, 1, 1, 1});
  std::shared_ptr<Material> lens = Shared({0.9f, 0.9f, 0.9f, 1});
};
const Materials& Looks() {
  static const Materials m;
  return m;
}

// Body and cabin (a roof on four pillars over a waist rail) in one mesh.
std::shared_ptr<Mesh> PaintedShell(const BodyShape& s) {
  auto m = std::make_shared<Mesh>();
  AddBox(*m, s.bodySize, s.bodyCentre);
  constexpr float kRoof = 0.06f, kRail = 0.1f, kPillar = 0.1f;
  const Vector3& c = s.cabinCentre;
  const float bottom = c.y - s.cabinSize.y / 2, top = c.y + s.cabinSize.y / 2;
  const float halfX = s.cabinSize.x / 2, halfZ = s.cabinSize.z / 2;
  AddBox(*m, {s.cabinSize.x, kRoof, s.cabinSize.z}, {0, top - kRoof / 2, c.z});
  for (float side : {-1.0f, 1.0f}) {
    AddBox(*m, {kPillar / 2, kRail, s.cabinSize.z}, {side * (halfX - kPillar / 4), bottom + kRail / 2, c.z});
    AddBox(*m, {s.cabinSize.x, kRail, kPillar / 2}, {0, bottom + kRail / 2, c.z + side * (halfZ - kPillar / 4)});
    for (float end : {-1.0f, 1.0f})
      AddBox(*m, {kPillar, s.cabinSize.y, kPillar}, {side * (halfX - kPillar / 2), c.y, c.z + end * (halfZ - kPillar / 2)});
  }
  return m;
}

// The driver's window is the door leaf; the rest of the glass is one mesh.
constexpr float kDriverWindow = 1.0f;
float CabinFront(const BodyShape& s) { return s.cabinCentre.z + s.cabinSize.z / 2; }

std::shared_ptr<Mesh> FixedGlass(const BodyShape& s) {
  auto m = std::make_shared<Mesh>();
  const float gy = s.cabinCentre.y + 0.03f, gh = s.cabinSize.y - 0.13f;
  const float halfX = s.cabinSize.x / 2, halfZ = s.cabinSize.z / 2;
  AddBox(*m, {s.cabinSize.x - 0.1f, gh, 0.04f}, {0, gy, s.cabinCentre.z + halfZ + 0.01f});
  AddBox(*m, {s.cabinSize.x - 0.1f, gh, 0.04f}, {0, gy, s.cabinCentre.z - halfZ - 0.01f});
  AddBox(*m, {0.04f, gh, s.cabinSize.z - 0.2f}, {halfX + 0.01f, gy, s.cabinCentre.z});
  const float rearLength = s.cabinSize.z - 0.1f - kDriverWindow;
  AddBox(*m, {0.04f, gh, rearLength}, {-halfX - 0.01f, gy, s.cabinCentre.z - halfZ + 0.05f + rearLength / 2});
  return m;
}

std::shared_ptr<Mesh> TrimParts(const BodyShape& s) {
  auto m = std::make_shared<Mesh>();
  const float y = s.bodyCentre.y - s.bodySize.y / 2 + 0.1f;
  for (float end : {-1.0f, 1.0f})
    AddBox(*m, {s.bodySize.x + 0.06f, 0.25f, 0.2f}, {0, y, s.bodyCentre.z + end * (s.bodySize.z / 2 + 0.05f)});
  return m;
}

std::shared_ptr<Mesh> Headlights(const BodyShape& s) {
  auto m = std::make_shared<Mesh>();
  for (float side : {-1.0f, 1.0f})
    AddBox(*m, {0.35f, 0.14f, 0.04f}, {side * 0.6f, s.bodyCentre.y + 0.15f, s.bodyCentre.z + s.bodySize.z / 2 + 0.01f});
  return m;
}

// Tyre, rim and a spoke on the outer side that shows the spin, in one mesh
// tinted per part.
std::shared_ptr<Mesh> WheelMesh(float out) {
  constexpr Color kTyre{0.08f, 0.08f, 0.08f, 1}, kRim{0.7f, 0.7f, 0.72f, 1};
  auto m = std::make_shared<Mesh>();
  m->Append(*Mesh::Cylinder(kWheelRadius, kWheelWidth), At({0, 0, 0}, {0, 0, 90}), kTyre);
  m->Append(*Mesh::Cylinder(kWheelRadius * 0.6f, kWheelWidth + 0.02f), At({0, 0, 0}, {0, 0, 90}), kRim);
  m->Append(*Mesh::Box({0.04f, kWheelRadius * 1.1f, 0.09f}), At({out * (kWheelWidth / 2 + 0.015f), 0, 0}), kTyre);
  return m;
}

eng::Transform* AddWheel(GameObject& root, const char* name, const Vector3& at) {
  static const std::shared_ptr<Mesh> left = WheelMesh(-1), right = WheelMesh(1);
  GameObject* node = GameObject::Create(name, &root.transform());
  node->transform().SetLocalPosition(at);
  Renderer(*node, "wheel", at.x > 0 ? right : left, Looks().wheel);
  return &node->transform();
}

// A pair of lamps at both sides: one lens mesh glowing with the first
// light, and a light at each lens.
void AddLampPair(GameObject& root, const char* name, const Vector3& size, const Vector3& right, Color glow,
                 float range, std::vector<eng::Ref<eng::Light>>& lights) {
  auto mesh = std::make_shared<Mesh>();
  for (float side : {-1.0f, 1.0f}) AddBox(*mesh, size, {side * right.x, right.y, right.z});
  GameObject* lenses = Renderer(root, name, mesh, Looks().lens);
  for (float side : {-1.0f, 1.0f}) {
    GameObject* at = GameObject::Create(name, &lenses->transform());
    at->transform().SetLocalPosition({side * right.x, right.y, right.z});
    auto* l = at->AddComponent<eng::Light>();
    l->color = glow;
    l->range = range;
    l->intensity = 0.0f;
    lights.push_back(l);
  }
  auto* glowing = lenses->AddComponent<LampGlow>();
  glowing->glow = glow;
  glowing->light = lights[lights.size() - 2];
}

void AddLights(GameObject& root, const BodyShape& s, game::CarLights& lights) {
  const float z = s.bodyCentre.z - s.bodySize.z / 2 - 0.02f, y = s.bodyCentre.y + 0.15f;
  AddLampPair(root, "brake_light", {0.35f, 0.14f, 0.04f}, {0.6f, y, z}, {1.0f, 0.1f, 0.1f, 1}, 3.0f, lights.brakeLights);
  AddLampPair(root, "reverse_light", {0.14f, 0.1f, 0.04f}, {0.3f, y, z}, {1, 1, 1, 1}, 4.0f, lights.reverseLights);
}

void AddColliders(GameObject& root, const BodyShape& s) {
  for (auto [size, centre] : {std::pair{s.bodySize, s.bodyCentre}, std::pair{s.cabinSize, s.cabinCentre}}) {
    GameObject* shape = GameObject::Create("collider", &root.transform());
    shape->tag = "Vehicle";
    auto* box = shape->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
  }
}

// The driver's door: the driver's window, hung on the door hinge.
void AddDriverDoor(GameObject& root, const BodyShape& s, int look) {
  GameObject& hinge = AddDriverSide(root);
  const Vector3 hingeAt = hinge.transform().localPosition();
  const float gh = s.cabinSize.y - 0.13f;
  const Vector3 centre{-s.cabinSize.x / 2 - 0.01f, s.cabinCentre.y + 0.03f, CabinFront(s) - 0.05f - kDriverWindow / 2};
  Renderer(hinge, "panel", Mesh::Box({0.04f, gh, kDriverWindow}), Looks().glass, centre - hingeAt);
  AddCarComponents(root);
  AddSeatedDriver(root, look);
}

eng::Transform* Point(GameObject& root, const char* name, const Vector3& at) {
  GameObject* go = GameObject::Create(name, &root.transform());
  go->transform().SetLocalPosition(at);
  return &go->transform();
}

int drivers = 0;  // each car's driver looks a little different

void BuildTrafficCar(GameObject& root, const BodyShape& s) {
  root.tag = "Vehicle";
  root.AddComponent<eng::Rigidbody>()->SetMass(1500.0f);
  AddColliders(root, s);

  auto* driver = root.AddComponent<game::AIVehicle>();
  driver->vehicleStatus = game::VehicleStatus::AI;
  driver->forwardSpeed = traffic::kForwardSpeed;
  driver->rayCastLentgh = traffic::kRayCastLength;
  driver->rayCastAngle = traffic::kRayCastAngle;
  driver->layerMask = TrafficProbeMask();
  const float front = s.bodyCentre.z + s.bodySize.z / 2, back = s.bodyCentre.z - s.bodySize.z / 2;
  driver->raycastPoint = Point(root, "raycast_point", {0, kProbeHeight, front + kProbeAhead});
  driver->raycastBackPoint = Point(root, "raycast_back_point", {0, kProbeHeight, back - kProbeAhead});
  auto* car = root.AddComponent<game::VehicleControl>();

  const Materials& looks = Looks();
  GameObject* body = Renderer(root, "body", PaintedShell(s), looks.paint);
  body->AddComponent<game::AIcar_randomcolor>()->car_colors = TrafficPaints();
  auto* despawn = root.AddComponent<game::DestroySceneObject>();
  despawn->myRoot = &root;
  despawn->myBody = body->GetComponent<eng::MeshRenderer>();
  despawn->vehicle = true;
  Renderer(root, "glass", FixedGlass(s), looks.glass);
  Renderer(root, "trim", TrimParts(s), looks.trim);
  Renderer(root, "headlights", Headlights(s), looks.headlight);
  AddLights(root, s, car->carLights);
  AddDriverDoor(root, s, drivers++);

  game::ConnectWheel& w = car->carWheels.wheels;
  w.frontRight = AddWheel(root, "wheel_FR", {kTrackHalf, 0, kAxleFront});
  w.frontLeft = AddWheel(root, "wheel_FL", {-kTrackHalf, 0, kAxleFront});
  w.backRight = AddWheel(root, "wheel_BR", {kTrackHalf, 0, kAxleBack});
  w.backLeft = AddWheel(root, "wheel_BL", {-kTrackHalf, 0, kAxleBack});

  SaloonDriving(*car);
  AddCarSounds(root, car->carSounds, traffic::kHornPitch);
}

}  // namespace

eng::Prefab TrafficCar(TrafficBody body) {
  const BodyShape& s = kShapes[static_cast<int>(body)];
  return {s.name, [&s](GameObject& root) { BuildTrafficCar(root, s); }};
}

const std::vector<eng::Prefab>& TrafficCarTemplates() {
  static const std::vector<eng::Prefab> all{TrafficCar(TrafficBody::Saloon), TrafficCar(TrafficBody::Hatchback),
                                            TrafficCar(TrafficBody::Van)};
  return all;
}

const std::vector<Color>& TrafficPaints() {
  static const std::vector<Color> paints{
      {0.92f, 0.92f, 0.9f, 1},  // white
      {0.7f, 0.72f, 0.74f, 1},  // silver
      {0.08f, 0.08f, 0.09f, 1},  // black
      {0.12f, 0.18f, 0.42f, 1},  // dark blue
      {0.7f, 0.08f, 0.07f, 1},  // red
      {0.12f, 0.3f, 0.18f, 1},  // dark green
      {0.78f, 0.7f, 0.55f, 1},  // beige
      {0.38f, 0.39f, 0.41f, 1},  // grey
      {0.45f, 0.62f, 0.8f, 1},  // light blue
      {0.42f, 0.08f, 0.12f, 1},  // maroon
      {0.9f, 0.72f, 0.15f, 1},  // yellow
  };
  return paints;
}

int TrafficProbeMask() {
  return ~((1 << layers::kGround) | (1 << layers::kRoadNodes) | (1 << layers::kMinimap));
}

}  // namespace content
