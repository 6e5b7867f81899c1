#include "content/vehicles/car_body_elements.h"

#include <memory>
#include <string>

#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "vehicle/Car_noexit_collider_controll.h"

namespace content {
namespace {

using eng::GameObject;
using eng::Vector3;

// Car-local measures (origin at wheel-centre height in the middle), as the
// car's model (tools/models/car.py) cuts its body into these elements.
constexpr float kSide = 0.92f;  // door hinges just outside the body side
constexpr float kTop = 0.56f;   // lid hinges at the body top

struct Leaf {
  const char* name;
  Vector3 hinge;  // the node's position: the element turns about it
};
// Lids hinge at the car's ends and lift their inner edge; doors hinge at the
// front edge and swing their rear edge out.
constexpr Leaf kLeaves[] = {
    {"car_baggage", {0, kTop, -2.2f}},    {"car_bonnet", {0, kTop, 2.2f}},
    {"car_FR_door", {kSide, 0.22f, 0.9f}}, {"car_BR_door", {kSide, 0.22f, -0.15f}},
    {"car_BL_door", {-kSide, 0.22f, -0.15f}}, {"car_driver_door", {-kSide, 0.22f, 0.9f}},
};

struct Volume {
  const char* name;
  const char* tag;
  Vector3 centre, size;
};
// Above the ground (about 0.7 m below the origin), none overlapping another.
constexpr Volume kVolumes[] = {
    {"open_baggage_trigger", "OpenCar_BaggageTrigger", {0, 0.35f, -3.0f}, {1.6f, 1.2f, 1.0f}},
    {"open_bonnet_trigger", "OpenCar_BonnetTrigger", {0, 0.35f, 3.0f}, {1.6f, 1.2f, 1.0f}},
    {"open_FR_door_trigger", "OpenCar_FRDoorTrigger", {1.5f, 0.35f, 0.4f}, {0.9f, 1.2f, 0.8f}},
    {"open_BR_door_trigger", "OpenCar_BRDoorTrigger", {1.5f, 0.35f, -0.6f}, {0.9f, 1.2f, 0.8f}},
    {"open_BL_door_trigger", "OpenCar_BLDoorTrigger", {-1.5f, 0.35f, -0.85f}, {0.9f, 1.2f, 0.8f}},
    {"handle_trigger", "HandleTrigger", {-1.5f, 0.35f, 0.05f}, {0.9f, 1.2f, 0.6f}},
};
// Where the driver's door swings open: something here blocks getting out.
constexpr Volume kNoExit{"noexit_trigger", "Untagged", {-1.35f, 0.35f, 0.65f}, {0.8f, 0.9f, 0.5f}};

struct View {
  const char* name;
  Vector3 position, euler;
};
constexpr View kViews[] = {
    {"camera_view_seat", {-0.4f, 1.08f, -0.3f}, {5, 0, 0}},
    {"camera_view_bonnet", {0, 0.85f, 1.7f}, {4, 0, 0}},
    {"camera_view_rear", {0, 1.25f, -2.5f}, {8, 180, 0}},
};

GameObject* Child(GameObject& parent, const char* name, const Vector3& at) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->transform().SetLocalPosition(at);
  return go;
}

GameObject* AddVolume(GameObject& car, const Volume& v) {
  GameObject* go = Child(car, v.name, v.centre);
  go->tag = v.tag;
  auto* box = go->AddComponent<eng::BoxCollider>();
  box->SetSize(v.size);
  box->SetTrigger(true);
  return go;
}

void AddViews(GameObject& car) {
  for (const View& v : kViews)
    Child(car, v.name, v.position)->transform().SetLocalEulerAngles(v.euler);
}

}  // namespace

void AddCarBodyElements(GameObject& car) {
  for (const Leaf& leaf : kLeaves) Child(car, leaf.name, leaf.hinge);
  for (const Volume& v : kVolumes) AddVolume(car, v);
  AddVolume(car, kNoExit)->AddComponent<game::Car_noexit_collider_controll>();
  AddViews(car);
}

GameObject& AddDriverSide(GameObject& car) {
  const Leaf& door = kLeaves[std::size(kLeaves) - 1];
  GameObject* hinge = Child(car, door.name, door.hinge);
  AddVolume(car, kVolumes[std::size(kVolumes) - 1]);
  AddVolume(car, kNoExit)->AddComponent<game::Car_noexit_collider_controll>();
  AddViews(car);
  return *hinge;
}

CarBodyParts CarBodyParts::Of(GameObject& car) {
  const eng::Transform& root = car.transform();
  auto find = [&root](const char* name) -> eng::Ref<GameObject> {
    eng::Transform* t = root.Find(name);
    return t ? &t->gameObject() : nullptr;
  };
  CarBodyParts p;
  eng::Ref<GameObject>* leaves[] = {&p.baggage, &p.bonnet, &p.frDoor, &p.brDoor, &p.blDoor,
                                    &p.driverDoor};
  for (size_t i = 0; i < std::size(kLeaves); ++i) *leaves[i] = find(kLeaves[i].name);
  eng::Ref<GameObject>* volumes[] = {&p.baggageTrigger, &p.bonnetTrigger, &p.frDoorTrigger,
                                     &p.brDoorTrigger, &p.blDoorTrigger, &p.handleTrigger};
  for (size_t i = 0; i < std::size(kVolumes); ++i) *volumes[i] = find(kVolumes[i].name);
  p.noExitTrigger = find(kNoExit.name);
  p.frontGlass = find("front_glass");
  for (const View& v : kViews)
    if (eng::Transform* t = root.Find(v.name)) p.cameraViews.push_back(t);
  return p;
}

}  // namespace content
