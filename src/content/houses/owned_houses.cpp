// The owned version of a house: a front door on the facade over the city
// doorway into its interior, and the owner's brass plaque on the wall.
#include <string>

#include "content/houses/house_parts.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "platform/ui/text.h"
#include "world/Int_teleport_point.h"

namespace content::houses {
namespace {

using eng::GameObject;
using eng::Vector3;

// `at` is a world position, although the piece hangs under `parent`. The mesh is built at its full
// size, so the transform needs no scale.
GameObject& Shape(GameObject& parent, const char* name, Vector3 at, Vector3 size, eng::Color color) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->transform().SetPosition(at);
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = eng::Mesh::Box(size);
  r->material = eng::Material::Make(color);
  return *go;
}

}  // namespace

// A doorway trigger at `box` putting the walking player at `arrive`.
game::Int_teleport_point& BuildDoorway(GameObject& parent, const char* name, const city::Box& box,
                                       const Vector3& arrive, bool intoRoom, GameObject& lamps,
                                       const Controllers& controllers) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->transform().SetPosition(box.center);
  auto* trigger = go->AddComponent<eng::BoxCollider>();
  trigger->SetSize(box.size);
  trigger->SetTrigger(true);
  auto* d = go->AddComponent<game::Int_teleport_point>();
  // Exactly one of the two flags is set: into the room for the street door, to the city for the
  // way out.
  d->teleport_to_int = intoRoom;
  d->teleport_to_city = !intoRoom;
  d->game_controller_object = controllers.game;
  d->garage_controller_object = controllers.garage;
  // Both doorways of a house get the same lamps object, the one BuildInterior returns.
  d->int_lights = &lamps;
  GameObject* point = GameObject::Create("teleport_point", &go->transform());
  // Set in world space after parenting, so the arrival point lands at `arrive` even though it is a
  // child of the trigger.
  point->transform().SetPosition(arrive);
  d->teleport_point = &point->transform();
  return *d;
}

// Hangs the door, the doorway and the plate under one root, so activating that root brings them in
// together. The plaque's label lives on the screen's canvas instead, which is why it is returned
// beside the root.
Owned BuildOwnedHouse(const city::House& house, const city::Interior& room, GameObject& lamps,
                      const Controllers& controllers, HouseScreen& screen) {
  const int n = house.count_this_house;
  GameObject* go = GameObject::Create("purchased_house" + std::to_string(n));
  // Switched off before the doorway is added, so the house can't be entered until its root is
  // activated.
  go->SetActive(false);
  const city::Box& door = room.doorIn;
  go->transform().SetPosition(door.center);

  // The facade stands at the doorway's back; the door on it, in its frame.
  const float facade = door.center.z + door.size.z / 2, bottom = door.center.y - door.size.y / 2;
  // The layers step out from the facade towards lower z. The frame fills the first 0.08 m, its
  // back flush with the wall, and its lower edge is 0.025 m below the doorway's bottom (1.2 - 2.45
  // / 2).
  Shape(*go, "door_frame", {door.center.x, bottom + 1.2f, facade - 0.04f}, {1.9f, 2.45f, 0.08f},
        {0.92f, 0.9f, 0.86f, 1});
  // Spans 0.06 to 0.14 m out from the facade, so it overlaps the frame by 0.02 m and its face
  // stands 0.06 m proud. Half its height equals its centre's height, so it rests on the doorway's
  // bottom.
  Shape(*go, "front_door", {door.center.x, bottom + 1.12f, facade - 0.1f}, {1.5f, 2.24f, 0.08f},
        {0.45f, 0.26f, 0.14f, 1});
  // Spans 0.14 to 0.20 m out, its back touching the door's face; changing the door's depth means
  // moving this too.
  Shape(*go, "door_handle", {door.center.x + 0.55f, bottom + 1.0f, facade - 0.17f}, {0.16f, 0.05f, 0.06f},
        {0.85f, 0.72f, 0.35f, 1});
  BuildDoorway(*go, "teleport_to_int", door, room.arriveIn, true, lamps, controllers);

  GameObject& plate = Shape(*go, "plaque", house.plaque.pos, {0.9f, 0.32f, 0.03f}, {0.8f, 0.63f, 0.3f, 1});
  // Turns the plate about its own centre, so the position from the data still holds.
  plate.transform().SetEulerAngles({0, house.plaque.yaw, 0});
  eng::Text& label = screen.Plaque("table_purchased_house_" + std::to_string(n), plate.transform());
  return {go, &label};
}

}  // namespace content::houses
