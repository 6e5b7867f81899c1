#include "content/vehicles/saloon_car.h"
#include "content/vehicles/car_body_elements.h"
#include "content/vehicles/car_components_wiring.h"
#include "content/vehicles/car_parts.h"
#include "content/vehicles/car_shell.h"

#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderers.h"
#include "vehicle/VehicleControl.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector3;

// The collision boxes (metres), origin at the wheel-centre height in the
// middle: the lower body and the cabin over it.
constexpr Vector3 kBodySize{1.8f, 0.7f, 4.4f};
constexpr Vector3 kBodyCentre{0.0f, 0.2f, 0.0f};
constexpr Vector3 kCabinSize{1.6f, 0.55f, 2.3f};
constexpr Vector3 kCabinCentre{0.0f, 0.82f, -0.2f};
// The tail lamps of the model, right and left of the middle.
constexpr Vector3 kTailLamp{0.58f, 0.36f, -2.22f};
constexpr float kReverseLampX = 0.28f;

}  // namespace

void AddSaloonBody(GameObject& root, const CarMaterials& materials) { AddCarShell(root, "car", materials); }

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

// The lamps' lenses are the model's; their lights hang on nodes at them.
void AddLights(GameObject& root, game::CarLights& lights) {
  for (float side : {-1.0f, 1.0f}) {
    GameObject* lamp = GameObject::Create("brake_light", &root.transform());
    lamp->transform().SetLocalPosition({side * kTailLamp.x, kTailLamp.y, kTailLamp.z});
    lights.brakeLights.push_back(LampLight(*lamp, {0.32f, 0.03f, 0.03f, 1}, 2.0f));
    GameObject* rev = GameObject::Create("reverse_light", &root.transform());
    rev->transform().SetLocalPosition({side * kReverseLampX, kTailLamp.y, kTailLamp.z});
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
  // The hinges and the steering node first: the body's model binds to them.
  if (player) {
    AddCarBodyElements(root);
    AddCarComponents(root);
  }
  // In front of the driver's seat (left-hand drive), turned about the column.
  GameObject* steering = GameObject::Create("steering_wheel", &root.transform());
  steering->transform().SetLocalPosition({-0.4f, 0.75f, 0.55f});
  steering->transform().SetLocalEulerAngles({-20, 0, 0});
  AddSaloonBody(root, materials);
  if (player)
    AddSpoilers(root.transform().Find("car_baggage")->gameObject(), kSaloonSpoilerOnLid, materials.paint,
                [](int n) { return "game_car_spoiler" + std::to_string(n); });
  AddLights(root, car->carLights);

  game::ConnectWheel& w = car->carWheels.wheels;
  eng::Ref<eng::Transform>* nodes[] = {&w.frontRight, &w.frontLeft, &w.backRight, &w.backLeft};
  for (int i = 0; i < 4; ++i) *nodes[i] = AddWheel(root, kSaloonWheels[i].corner, kSaloonWheels[i].at, player);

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
