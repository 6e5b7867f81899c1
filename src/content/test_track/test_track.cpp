/*
 * Lays out a walled track from tagged boxes and puts cars, a camera and the driving display on it.
 * BuildTestTrack creates the GameControl object first, then ground, walls and cars, and last the
 * camera, because the driving rig needs the control, the player's car and the camera together.
 * Ground and wall pieces all end in Block, which gives each one both its look and its collider.
 */
#include "content/test_track/test_track.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/driving_controls/driving_rig.h"
#include "content/vehicles/car_body_elements.h"
#include "people/AIContoller.h"
#include "vehicle/GameUI.h"
#include "vehicle/PlayerCamera.h"
#include "content/vehicles/saloon_car.h"
#include "content/vehicles/skidmarks_object.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/colliders.h"
#include "platform/audio/audio_listener.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content {
namespace {

using eng::GameObject;
using eng::Material;
using eng::Vector3;

// A static box seen and collided with: centre, size, orientation, tag, look.
GameObject* Block(const std::string& name, const Vector3& centre, const Vector3& size,
                  const std::string& tag, const std::shared_ptr<Material>& material,
                  const Vector3& euler = {0, 0, 0}) {
  GameObject* go = GameObject::Create(name);
  go->tag = tag;
  go->transform().SetPosition(centre);
  go->transform().SetEulerAngles(euler);
  // Collider and mesh get the same size, so what is seen is what is hit, and the object's scale is
  // left alone.
  go->AddComponent<eng::BoxCollider>()->SetSize(size);
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = eng::Mesh::Box(size);
  r->material = material;
  return go;
}

std::shared_ptr<Material> Textured(eng::Color c, eng::TextureKind kind, float scale) {
  auto m = Material::Make(c);
  m->texture = kind;
  m->textureScale = scale;
  return m;
}

// A flat slab whose top lies at height 0, from (x0, z0) to (x1, z1).
void Slab(const std::string& name, float x0, float z0, float x1, float z1, const std::string& tag,
          const std::shared_ptr<Material>& m) {
  // The slab is 1 thick with its centre at -0.5, which puts the top at 0. Sizes are plain
  // differences, so x0 < x1 and z0 < z1 must hold.
  Block(name, {(x0 + x1) / 2, -0.5f, (z0 + z1) / 2}, {x1 - x0, 1.0f, z1 - z0}, tag, m);
}

// A tilted plank rising along +Z from its foot at ground height.
void Incline(const std::string& name, const Vector3& foot, float width, float length, float degrees,
             const std::shared_ptr<Material>& m) {
  // From the foot, the centre lies half the length up the slope, along (sin a, cos a) in y and z,
  // then half the thickness below the surface, along (-cos a, sin a). This keeps the lower end of
  // the top face exactly at the foot. The ramp, 20 long at 8.6 degrees, rises 20 * sin(8.6) = 3 m.
  const float a = degrees * eng::Mathf::Deg2Rad, t = 1.0f;
  const Vector3 centre{foot.x, foot.y + length / 2 * std::sin(a) - t / 2 * std::cos(a),
                       foot.z + length / 2 * std::cos(a) + t / 2 * std::sin(a)};
  // The pitch is negated because a positive turn about x tips the +Z end down.
  Block(name, centre, {width, t, length}, "Street", m, {-degrees, 0, 0});
}

void Ground() {
  auto asphalt = Textured({0.45f, 0.45f, 0.47f, 1}, eng::TextureKind::Asphalt, 0.25f);
  // The street around the grass patch, so no wheel sees both at once.
  const Vector3 g = track::kGrassCentre;
  // With the grass centred at x = -40, z = 80, the hole runs from -60 to -20 in x and 40 to 120 in
  // z. West and east slabs run the full depth; north and south fill only the strip between, so
  // slabs meet edge to edge without overlap.
  const float w = 300.0f, gx0 = g.x - 20, gx1 = g.x + 20, gz0 = g.z - 40, gz1 = g.z + 40;
  Slab("street_west", -w, -w, gx0, w, "Street", asphalt);
  Slab("street_east", gx1, -w, w, w, "Street", asphalt);
  Slab("street_north", gx0, gz1, gx1, w, "Street", asphalt);
  Slab("street_south", gx0, -w, gx1, gz0, "Street", asphalt);
  // A pool whose rim stands above the car's sill, so a car driving in
  // touches the water with its body.
  auto water = Textured({0.15f, 0.35f, 0.6f, 1}, eng::TextureKind::Water, 0.2f);
  // 1.6 high and centred at -0.2, the box spans -1 to 0.6.
  Block("water", track::kWaterCentre, {30.0f, 1.6f, 30.0f}, "Water", water);

  auto grass = Textured({0.3f, 0.55f, 0.2f, 1}, eng::TextureKind::Grass, 0.3f);
  Block("grass", {g.x, -0.5f, g.z}, {gx1 - gx0, 1.0f, gz1 - gz0}, "Grass", grass);

  auto concrete = Textured({0.6f, 0.6f, 0.58f, 1}, eng::TextureKind::Noise, 0.5f);
  Incline("ramp", track::kRampFoot, 10.0f, 20.0f, 8.6f, concrete);
  Incline("slope", track::kSlopeFoot, 20.0f, 60.0f, track::kSlopeDegrees, concrete);
}

void Walls() {
  auto brick = Textured({0.65f, 0.35f, 0.25f, 1}, eng::TextureKind::Brick, 0.5f);
  // The wall line at 280 lies inside the street's edge at 300, so there is ground under the walls
  // all round.
  const float d = track::kWallDistance, h = 2.0f, t = 1.0f;
  Block("wall_north", {0, h / 2, d}, {2 * d, h, t}, "Untagged", brick);
  Block("wall_south", {0, h / 2, -d}, {2 * d, h, t}, "Untagged", brick);
  Block("wall_east", {d, h / 2, 0}, {t, h, 2 * d}, "Untagged", brick);
  Block("wall_west", {-d, h / 2, 0}, {t, h, 2 * d}, "Untagged", brick);
  Block("wall_block", track::kWallBlock + Vector3{0, h / 2, 0}, {t, h, 40}, "Untagged", brick);
}

// The driving display over the track: speed text and needles while the
// chase camera leads. There is no walker here, so the walking camera stays
// idle with no target and the display shows only the driving panel.
void DrivingDisplay(const DrivingControls& controls, GameObject& camera, GameObject& playerCar) {
  auto* walking = camera.AddComponent<game::PlayerCamera>();
  walking->SetEnabled(false);
  GameObject::Find("AIContoller")->GetComponent<game::AIContoller>()->playerCamera = walking;
  auto* ui = GameObject::Create("GameUI")->AddComponent<game::GameUI>();
  ui->panels.vehicleControl = controls.vehicleControl;
  ui->vehicleUI.speedText = controls.dials.speedText;
  ui->speed_needle = controls.dials.speedNeedle;
  ui->power_needle = controls.dials.powerNeedle;
  ui->door_no_ext_collision = CarBodyParts::Of(playerCar).noExitTrigger;
}

GameObject* Car(const std::string& name, const Vector3& at, float yaw, const SaloonLook& look) {
  GameObject* car = eng::Instantiate(SaloonCar(look), at, eng::Quat::Euler(0, yaw, 0));
  car->name = name;
  return car;
}

}  // namespace

void BuildTestTrack(const TestTrackOptions& options) {
  GameObject* hub = GameObject::Create("GameControl");
  hub->AddComponent<game::GameControl>()->controlMode = options.controlMode;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  auto* light = sun->AddComponent<eng::Light>();
  light->type = eng::LightType::Directional;
  light->shadows = true;

  Ground();
  Walls();
  if (options.skidmarks) BuildSkidmarks();

  GameObject* player = Car("PlayerCar", track::kPlayerStart, 0.0f, {});
  Car("TrafficCar", track::kTrafficCarStart, 0.0f,
      {{0.15f, 0.3f, 0.7f, 1}, game::VehicleStatus::EmptyOn});
  // Four cars to a row, 5 apart in x, with rows 10 apart in z; i / 4 is integer division. Car 5
  // goes to x = -12 - 5 * 1 = -17, z = 10. A count of 0 adds none.
  for (int i = 0; i < options.aiCars; ++i) {
    const Vector3 at{-12.0f - 5.0f * (i % 4), track::kPlayerStart.y, 10.0f * (i / 4)};
    Car("AICar" + std::to_string(i), at, 0.0f, {{0.2f, 0.6f, 0.3f, 1}, game::VehicleStatus::AI});
  }

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<eng::Camera>();
  cam->AddComponent<eng::AudioListener>();
  // AddDrivingRig is an argument here, so it has finished before DrivingDisplay looks up
  // AIContoller and reads the controls.
  DrivingDisplay(AddDrivingRig(*hub->GetComponent<game::GameControl>(), *player, *cam), *cam, *player);
}

void RegisterTestTrackScene(int buildIndex, const TestTrackOptions& options) {
  // Options are captured by copy, since the scene is built later, when the caller's object may be
  // gone.
  eng::SceneManager::Register(buildIndex, "test_track", [options] { BuildTestTrack(options); });
}

}  // namespace content
