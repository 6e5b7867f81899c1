#pragma once
// The pieces BuildHouses puts together, each built by its own file.
#include "content/city/city_data.h"
#include "content/houses/house_screen.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"

namespace eng {
class GameObject;
}

namespace game {
class Int_teleport_point;
class house_sale;
class houses_sentence_buy;
}  // namespace game

namespace content::houses {

// What the doorways and owned houses are wired to.
struct Controllers {
  eng::Ref<eng::GameObject> game, garage;
};

// A doorway trigger at `box` putting the walking player at `arrive`: into
// the room (ambient of the inside, lamps on) or out to the city.
game::Int_teleport_point& BuildDoorway(eng::GameObject& parent, const char* name, const city::Box& box,
                                       const eng::Vector3& arrive, bool intoRoom, eng::GameObject& lamps,
                                       const Controllers& controllers);
// The interior's furniture on its floor at `floorY`, its lamps (returned:
// one object at the room's centre, on while the player is inside) and its
// doorway back out.
eng::GameObject& BuildInterior(const city::Interior& room, float floorY, const Controllers& controllers);
// The owned version of the house, hidden: the front door on the facade, the
// city doorway into `room` and the owner's plaque (its label returned).
struct Owned {
  eng::Ref<eng::GameObject> house;
  eng::Ref<eng::Text> plaque;
};
Owned BuildOwnedHouse(const city::House& house, const city::Interior& room, eng::GameObject& lamps,
                      const Controllers& controllers, HouseScreen& screen);
// The sale point of the house, inactive: its area, seller, bubble, buy
// button, marker ring and map icon.
game::house_sale& BuildSalePoint(const city::House& house, const Owned (&owned)[3], HouseScreen& screen);
// The agent at his pose, wired to the sale points and owned houses.
game::houses_sentence_buy& BuildHouseAgent(const city::Pose& pose, game::house_sale* const (&sales)[3],
                                           const Owned (&owned)[3], HouseScreen& screen);

}  // namespace content::houses
