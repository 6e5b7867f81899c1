#include "content/vehicles/traffic_car.h"

#include <iterator>
#include <memory>
#include <string>

#include "content/layers.h"
#include "content/vehicles/car_far_look.h"
#include "content/vehicles/car_shell.h"
#include "content/vehicles/car_body_elements.h"
#include "content/vehicles/car_components_wiring.h"
#include "content/vehicles/car_parts.h"
#include "content/vehicles/lamp_glow.h"
#include "content/vehicles/seated_driver.h"
#include "people/AIcar_randomcolor.h"
#include "people/CreateAI.h"
#include "platform/core/data_folder.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/model.h"
#include "platform/render/renderers.h"
#include "platform/render/skinned_mesh_renderer.h"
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

// Car-local measures, origin at the wheel-centre height in the middle; the
// models (tools/models/traffic.py) are made on these wheels.
constexpr float kTrackHalf = 0.8f;
constexpr float kAxleFront = 1.35f;
constexpr float kAxleBack = -1.3f;
constexpr float kProbeHeight = 0.15f;  // probe origins: bumper height
constexpr float kProbeAhead = 0.3f;    // beyond the bumpers

struct BodyShape {
  const char* name;
  const char* model;
  Vector3 bodySize, bodyCentre, cabinSize, cabinCentre;
};
constexpr BodyShape kShapes[] = {
    {"TrafficSaloon", "traffic_saloon", {1.8f, 0.7f, 4.4f}, {0, 0.2f, 0}, {1.6f, 0.55f, 2.3f}, {0, 0.82f, -0.2f}},
    {"TrafficHatchback", "traffic_hatchback", {1.76f, 0.7f, 3.9f}, {0, 0.2f, 0.05f}, {1.6f, 0.6f, 2.2f},
     {0, 0.85f, -0.45f}},
    {"TrafficVan", "traffic_van", {1.9f, 0.85f, 4.6f}, {0, 0.27f, 0}, {1.86f, 1.0f, 3.3f}, {0, 1.19f, -0.6f}},
};

// Read once and kept: cars come and go all the time.
const eng::Model& ModelOf(const BodyShape& s) {
  static std::shared_ptr<const eng::Model> models[std::size(kShapes)];
  auto& m = models[&s - kShapes];
  if (!m) m = eng::Model::Load(eng::DataFolder::File(std::string("models/") + s.model + ".glb"));
  return *m;
}

std::shared_ptr<Material> Shared(Color c, float smoothness) {
  auto m = Material::Make(c);
  m->smoothness = smoothness;
  return m;
}

struct Materials {
  std::shared_ptr<Material> paint = Shared({0.8f, 0.8f, 0.8f, 1}, 0.6f);
  std::shared_ptr<Material> glass = [] {
    auto m = Shared({0.35f, 0.45f, 0.55f, 0.35f}, 0.9f);
    m->transparent = true;
    return m;
  }();
};
const Materials& Looks() {
  static const Materials m;
  return m;
}

// The body in one skinned renderer per material, its wheels and driver's
// door moving their own parts; returns the painted body (or the
// placeholder of a model that cannot be read).
GameObject& AddBody(GameObject& root, const BodyShape& s) {
  const ShellSlot slots[] = {
      {"paint", "body", true, Looks().paint},       {"trim", "trim", false, nullptr},
      {"glass", "glass", false, Looks().glass},     {"head_lamps", "headlights", false, nullptr},
      {"brake_lamps", "brake_light", false, nullptr}, {"reverse_lamps", "reverse_light", false, nullptr},
  };
  if (!AddSkinnedShell(root, ModelOf(s), slots)) return root.transform().Find(std::string(s.model) + "_placeholder")->gameObject();
  // Culled by a box round the car's own bone that no part reaches out of:
  // one pose read per part instead of every wheel's and the door's.
  GameObject& body = root.transform().Find("body")->gameObject();
  // Far away, the whole body in one draw. The body's renderer draws it, so
  // the parts are the body's first; the merged mesh is made once per model.
  auto* far = root.AddComponent<CarFarLook>();
  far->parts.emplace_back(body.GetComponent<eng::MeshRenderer>());
  for (auto* r : root.GetComponentsInChildren<eng::SkinnedMeshRenderer>(true)) {
    r->boundsFromReach = true;
    if (&r->gameObject() != &body) far->parts.emplace_back(r);
  }
  static std::shared_ptr<eng::Mesh> merged[std::size(kShapes)];
  auto& farMesh = merged[&s - kShapes];
  if (!farMesh) farMesh = CarFarLook::Merged(far->parts);
  far->farMesh = farMesh;
  return body;
}

// A light at each of a lamp pair's lenses (the halves of the lens mesh),
// the lenses glowing with the first light.
void AddLamps(GameObject& root, const char* name, Color glow, float range, std::vector<eng::Ref<eng::Light>>& lights) {
  eng::Transform* lenses = root.transform().Find(name);
  if (!lenses) return;
  const eng::Mesh& mesh = *lenses->gameObject().GetComponent<eng::MeshRenderer>()->mesh;
  for (float side : {-1.0f, 1.0f}) {
    Vector3 sum{0, 0, 0};
    int n = 0;
    for (const Vector3& v : mesh.vertices)
      if (v.x * side > 0) sum += v, ++n;
    GameObject* at = GameObject::Create(name, lenses);
    at->transform().SetLocalPosition(n ? sum / float(n) : sum);
    auto* l = at->AddComponent<eng::Light>();
    l->color = glow;
    l->range = range;
    l->intensity = 0.0f;
    lights.push_back(l);
  }
  auto* glowing = lenses->gameObject().AddComponent<LampGlow>();
  glowing->glow = glow;
  glowing->light = lights[lights.size() - 2];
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
  driver->peopleMask = 1 << layers::kPedestrians;
  const float front = s.bodyCentre.z + s.bodySize.z / 2, back = s.bodyCentre.z - s.bodySize.z / 2;
  driver->raycastPoint = Point(root, "raycast_point", {0, kProbeHeight, front + kProbeAhead});
  driver->raycastBackPoint = Point(root, "raycast_back_point", {0, kProbeHeight, back - kProbeAhead});
  auto* car = root.AddComponent<game::VehicleControl>();

  // The driver's door hinge and the wheel nodes first: the body binds to them.
  AddDriverSide(root);
  AddCarComponents(root);
  game::ConnectWheel& w = car->carWheels.wheels;
  w.frontRight = Point(root, "wheel_FR", {kTrackHalf, 0, kAxleFront});
  w.frontLeft = Point(root, "wheel_FL", {-kTrackHalf, 0, kAxleFront});
  w.backRight = Point(root, "wheel_BR", {kTrackHalf, 0, kAxleBack});
  w.backLeft = Point(root, "wheel_BL", {-kTrackHalf, 0, kAxleBack});

  GameObject& body = AddBody(root, s);
  body.AddComponent<game::AIcar_randomcolor>()->car_colors = TrafficPaints();
  auto* despawn = root.AddComponent<game::DestroySceneObject>();
  despawn->myRoot = &root;
  despawn->myBody = body.GetComponent<eng::MeshRenderer>();
  despawn->vehicle = true;
  // Kept beyond the spawner's reach, with room for a car's first seconds of
  // driving: at the usual 150 m every car placed 150-200 m out went at its
  // first check, and the traffic churned every couple of seconds.
  despawn->clearDistance = game::CreateAI::kReach + 50;
  AddLamps(root, "brake_light", {1.0f, 0.1f, 0.1f, 1}, 3.0f, car->carLights.brakeLights);
  AddLamps(root, "reverse_light", {1, 1, 1, 1}, 4.0f, car->carLights.reverseLights);
  AddSeatedDriver(root, drivers++);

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
