/*
 * Builds the garage: the object with its controller and tuning components, the furnished room, the
 * display car and the camera that circles it. BuildGarageObject comes first, because
 * BuildGarageRoom takes its result and fills the fields of both components. BuildGarageRoom places
 * the lamps and camera around the car's position and calls BuildDisplayCar, which records the
 * body, spoilers and wheel groups in the tuning component.
 */
#include "content/garage/garage_scene.h"

#include <string>

#include "content/vehicles/saloon_car.h"
#include "garage/GarageCameraRotate.h"
#include "garage/Garage_controller.h"
#include "garage/Upgrade_tuning.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content::garage {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::Mesh;
using eng::Vector3;
using game::Upgrade_tuning;
using Obj = eng::Ref<GameObject>;

constexpr Vector3 kBodyOffset{-0.177f, 0.337f, -0.238f};  // garage_car_body, neutral suspension
// Height of the ceiling's underside above the floor; the lamp tubes are hung from it too.
constexpr float kRoomHeight = 5.0f;

// `at` is a world position even though the block gets a parent, so the door slats can use the same
// room coordinates as the door that holds them.
GameObject& Block(GameObject& parent, const char* name, const Vector3& at, const Vector3& size,
                  const std::shared_ptr<Material>& m) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->transform().SetPosition(at);
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = Mesh::Box(size);
  r->material = m;
  return *go;
}

std::shared_ptr<Material> Matte(Color c, float smooth = 0.2f) {
  auto m = Material::Make(c);
  m->smoothness = smooth;
  return m;
}

// A point light whose reach stays inside the room.
GameObject& Lamp(GameObject& parent, const char* name, const Vector3& at, float range, float intensity, Color c) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->transform().SetPosition(at);
  auto* l = go->AddComponent<eng::Light>();
  l->type = eng::LightType::Point;
  l->range = range;
  l->intensity = intensity;
  l->color = c;
  return *go;
}

// Everything is measured from the floor rectangle and the floor height y, so the furniture follows
// the room when the data moves it.
void Furniture(GameObject& room, const city::Rect& f, float y) {
  const auto ceiling = Matte({0.55f, 0.56f, 0.58f, 1});
  const auto steel = Matte({0.35f, 0.38f, 0.42f, 1}, 0.5f);
  const auto wood = Matte({0.5f, 0.34f, 0.2f, 1});
  const auto red = Matte({0.7f, 0.12f, 0.1f, 1}, 0.5f);
  const auto door = Matte({0.62f, 0.64f, 0.66f, 1}, 0.4f);
  const float cx = (f.minX + f.maxX) / 2, cz = (f.minZ + f.maxZ) / 2;
  // The slab is 0.2 thick and centred 0.1 above the room height, which puts its underside exactly
  // at that height. It reaches 0.2 past the floor on each side.
  Block(room, "ceiling", {cx, y + kRoomHeight + 0.1f, cz}, {f.maxX - f.minX + 0.4f, 0.2f, f.maxZ - f.minZ + 0.4f},
        ceiling);
  // The roller door closes the opening in the front wall, slats and all.
  GameObject& roller = Block(room, "roller_door", {cx, y + 1.5f, f.minZ - 0.1f}, {2.4f, 3.0f, 0.08f}, door);
  // Nine slats, from 0.3 to 2.7 above the floor on a door 3.0 high, so neither edge of the door
  // gets one.
  for (int i = 1; i < 10; ++i)
    Block(roller, "slat", {cx, y + 0.3f * static_cast<float>(i), f.minZ - 0.15f}, {2.4f, 0.04f, 0.03f}, steel);
  Block(room, "door_box", {cx, y + 3.15f, f.minZ - 0.15f}, {2.6f, 0.3f, 0.3f}, steel);
  // Shelves along the back wall, with boxes and tyres on them.
  for (int s = 0; s < 2; ++s) {
    // The two units start 3 and 15 from the left wall and their posts stand 6 apart. The last
    // board ends at 21.1, so the floor must be wider than that.
    const float x0 = f.minX + 3 + 12.0f * static_cast<float>(s);
    for (float px : {x0, x0 + 6})
      Block(room, "shelf_post", {px, y + 1.3f, f.maxZ - 0.6f}, {0.08f, 2.6f, 0.08f}, steel);
    for (float h : {0.5f, 1.3f, 2.1f}) {
      Block(room, "shelf", {x0 + 3, y + h, f.maxZ - 0.5f}, {6.2f, 0.06f, 0.8f}, wood);
      // Boxes stand 1, 3 and 5 along each board, between the posts at 0 and 6; the middle one is
      // red.
      for (int b = 0; b < 3; ++b)
        Block(room, "box", {x0 + 1 + 2.0f * static_cast<float>(b), y + h + 0.2f, f.maxZ - 0.5f}, {0.8f, 0.35f, 0.6f},
              b == 1 ? red : steel);
    }
  }
  // A workbench by the side wall with a tool board above it.
  Block(room, "workbench", {f.minX + 1.0f, y + 0.9f, cz + 4}, {1.2f, 0.1f, 3.5f}, wood);
  // Legs 0.9 high and centred at 0.45 reach from the floor to the middle of the bench top.
  for (float dz : {-1.6f, 1.6f})
    Block(room, "workbench_leg", {f.minX + 1.0f, y + 0.45f, cz + 4 + dz}, {1.0f, 0.9f, 0.1f}, steel);
  Block(room, "tool_board", {f.minX + 0.15f, y + 1.9f, cz + 4}, {0.05f, 1.2f, 3.2f}, red);
  Block(room, "tool_chest", {f.maxX - 1.0f, y + 0.6f, cz - 6}, {1.2f, 1.2f, 0.7f}, red);
}

}  // namespace

// Controller and tuning sit on one object with a single audio source beside them. The result
// refers to those components, so passing it on by value still reaches the same two.
GarageObject BuildGarageObject() {
  GameObject* go = GameObject::Create("Garage_controller");
  auto* controller = go->AddComponent<game::Garage_controller>();
  auto* tuning = go->AddComponent<Upgrade_tuning>();
  auto* source = go->AddComponent<eng::AudioSource>();
  source->spatialBlend = 0;  // the interface is heard flat
  controller->click_sound = tuning->click_sound = eng::ClipLibrary::Get("click");
  tuning->purchased_sound = eng::ClipLibrary::Get("purchase");
  tuning->install_sound = eng::ClipLibrary::Get("install");
  tuning->painting_sound = eng::ClipLibrary::Get("spray_paint");
  SetTuningValues(*tuning);
  return {*controller, *tuning};
}

// Wheel set 1 has no price here; it is the set BuildDisplayCar leaves shown.
void SetTuningValues(Upgrade_tuning& t) {
  t.cost_wheel2 = 800;
  t.cost_wheel3 = 1200;
  t.cost_wheel4 = 1600;
  t.cost_wheel5 = 2000;
  t.cost_wheel6 = 2500;
  t.cost_spoiler1 = 1000;
  t.cost_spoiler2 = 1500;
  t.cost_spoiler3 = 2000;
  t.cost_all_colors = 250;
  t.cost_all_tinted = 150;
  t.cost_all_suspens = 400;
  t.car_color_1 = {0.92f, 0.92f, 0.92f, 1};  // white
  t.car_color_2 = {0.75f, 0.1f, 0.08f, 1};   // red, the car as it comes
  t.car_color_3 = {0.1f, 0.25f, 0.75f, 1};   // blue
  t.car_color_4 = {0.05f, 0.05f, 0.06f, 1};  // black
  t.select_text_eng = "select";
  t.select_text_rus = "выбрать";
}

// Body and wheel groups are separate children of the car, so the body can be raised or lowered
// without taking the wheels along. All variants are built at once and recorded in `t`, leaving
// only a change of active object to swap them.
GameObject& BuildDisplayCar(GameObject& parent, const CarMaterials& materials, Upgrade_tuning& t) {
  GameObject* car = GameObject::Create("garage_car", &parent.transform());
  GameObject* body = GameObject::Create("garage_car_body", &car->transform());
  body->transform().SetLocalPosition(kBodyOffset);
  AddSaloonBody(*body, materials);
  // The spoilers get the body's own paint material, so they share its colour.
  const auto spoilers = AddSpoilers(*body, kSaloonBootHinge + kSaloonSpoilerOnLid, materials.paint,
                                    [](int n) { return "garage_car_spoiler" + std::to_string(n); });
  Obj Upgrade_tuning::*spoilerFields[] = {&Upgrade_tuning::garage_car_spoiler1, &Upgrade_tuning::garage_car_spoiler2,
                                          &Upgrade_tuning::garage_car_spoiler3};
  // The table above has three entries, so it must grow along with kSpoilers.
  for (int i = 0; i < kSpoilers; ++i) t.*spoilerFields[i] = spoilers[i];

  Obj Upgrade_tuning::*groupFields[] = {&Upgrade_tuning::garage_group_wheels1, &Upgrade_tuning::garage_group_wheels2,
                                        &Upgrade_tuning::garage_group_wheels3, &Upgrade_tuning::garage_group_wheels4,
                                        &Upgrade_tuning::garage_group_wheels5, &Upgrade_tuning::garage_group_wheels6};
  // The wheels stand where the body is centred on them at the neutral height.
  const Vector3 wheelCentre{kBodyOffset.x, kBodyOffset.y, kBodyOffset.z};
  // Sets are numbered from 1 as in their names, while the field table starts at 0, hence k - 1
  // below. The table has six entries, which kWheelSets must not exceed.
  for (int k = 1; k <= kWheelSets; ++k) {
    GameObject* group = GameObject::Create("garage_group_wheels" + std::to_string(k), &car->transform());
    for (const SaloonWheel& w : kSaloonWheels)
      WheelModel(*group, "wheel_" + std::string(w.corner), k, w.at.x > 0)
          .transform()
          .SetLocalPosition(wheelCentre + w.at);
    // Exactly one set is shown at the start.
    if (k != 1) group->SetActive(false);
    t.*groupFields[k - 1] = group;
  }

  // A box from the tyres' contact to the roof keeps it on the floor.
  auto* box = car->AddComponent<eng::BoxCollider>();
  box->SetSize({1.8f, 1.5f, 4.4f});
  // The centre's height is 0.337 - 0.4 + 0.75 = 0.687, so the box, 1.5 high, runs from -0.063 to
  // 1.437 in the car's space.
  box->SetCenter({kBodyOffset.x, kBodyOffset.y - 0.4f + 0.75f, kBodyOffset.z});
  auto* rb = car->AddComponent<eng::Rigidbody>();
  rb->SetMass(1500);
  // The car can settle on the floor but not tip or turn, so it keeps its display yaw.
  rb->SetFreezeRotation(true, true, true);
  t.garage_car = car;
  t.garage_car_body = body;
  return *car;
}

// Fills the light, camera, car and material fields of both components, so it has to run before
// they are used.
void BuildGarageRoom(const city::GarageRoom& room, const CarMaterials& materials, GarageObject garage) {
  game::Garage_controller& gc = garage.controller;
  GameObject* root = GameObject::Create("garage_room");
  const float y = room.origin.y;
  Furniture(*root, room.floor, y);

  // The car's world position is this plain sum because garage_car_place is moved but never turned
  // or scaled here.
  const Vector3 carAt = room.displayParent + room.displayLocal;
  gc.garage_light = &Lamp(*root, "garage_light", carAt + Vector3{0, 3.8f, 0}, 9, 1.6f, {1, 0.97f, 0.9f, 1});
  GameObject& lamps = Lamp(*root, "garage_light_lamps", carAt + Vector3{-4, 3.5f, -3}, 8, 0.9f, {1, 0.9f, 0.75f, 1});
  const auto glow = Material::Make({1, 1, 0.9f, 1});
  glow->emission = {1, 1, 0.85f, 1};
  // The tubes are children of this lamp, so switching its object switches light and tubes
  // together. Their positions are in world space and do not shift with the lamp's own offset.
  for (float dx : {-3.0f, 0.0f, 3.0f})
    Block(lamps, "lamp_tube", carAt + Vector3{dx, kRoomHeight - 0.1f, 0}, {0.15f, 0.08f, 2.4f}, glow);
  gc.garage_light_lamps = &lamps;
  gc.garage_light_ceiling = &Lamp(*root, "garage_light_ceiling", carAt + Vector3{4, 4.5f, 4}, 10, 0.8f, {0.85f, 0.9f, 1, 1});

  GameObject* parent = GameObject::Create("garage_car_place");
  parent->transform().SetPosition(room.displayParent);
  GameObject& car = BuildDisplayCar(*parent, materials, garage.tuning);
  // Wheels, body and box are placed relative to the car, so posing it after it is built carries
  // them along.
  car.transform().SetLocalPosition(room.displayLocal);
  car.transform().SetLocalEulerAngles({0, room.displayYaw, 0});
  // Tuning gets the very materials the display car was built with, so they must be taken from the
  // same set.
  garage.tuning.car_body = materials.paint;
  garage.tuning.car_glass = materials.glass;

  // The camera keeps the data's pose under a pivot at the car's centre, so
  // turning the pivot circles the car.
  GameObject* pivot = GameObject::Create("garage_camera_pivot");
  pivot->transform().SetPosition(carAt + Vector3{0, 0.6f, 0});
  pivot->AddComponent<game::GarageCameraRotate>();
  GameObject* cam = GameObject::Create("garage_camera", &pivot->transform());
  // Set in world space after parenting, so the view matches the data although the pivot stands
  // elsewhere; the distance between them becomes the radius of the circle.
  cam->transform().SetPosition(room.cameraPos);
  cam->transform().SetEulerAngles(room.cameraEuler);
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->farClipPlane = 45;  // the room and nothing beyond
  cam->AddComponent<eng::AudioListener>();
  // Camera and listener share this object, so both stay off until it is made active.
  cam->SetActive(false);
  gc.garage_camera = cam;
}

}  // namespace content::garage
