/*
 * Builds the houses in order of dependency. The first pass makes each interior and owned house,
 * the second makes the sale points, which take the whole owned array, and the agent comes last
 * with both arrays. A house number minus one is its slot in both.
 */
#include "content/houses/houses.h"

#include "content/houses/house_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

#include <string>

namespace content::houses {

void BuildHouses(const city::CityData& city, eng::GameObject& gameController, eng::GameObject& garageController) {
  const city::Placements& at = city.placements;
  const Controllers controllers{&gameController, &garageController};
  HouseScreen screen = HouseScreen::Make();
  Owned owned[3];
  game::house_sale* sales[3] = {};
  for (const city::House& house : at.houses) {
    const int n = house.count_this_house;
    const city::Interior* room = nullptr;
    // The search runs to the end, so the last interior with a matching name wins.
    for (const city::Interior& in : at.interiors)
      if (in.name == house.interior) room = &in;
    // Guards the array slots: house 3 uses slot 2, while 0 would index before the start.
    if (n < 1 || n > 3 || !room) {
      eng::Log("houses: no house " + std::to_string(n) + " with its interior in the city data");
      continue;
    }
    eng::GameObject& lamps = BuildInterior(*room, city.groundHeight, controllers);
    owned[n - 1] = BuildOwnedHouse(house, *room, lamps, controllers, screen);
  }
  // The sale points after every owned house they show; the agent after both.
  for (const city::House& house : at.houses) {
    const int n = house.count_this_house;
    // The range is tested before the slot is read; a house without an owned version gets no sale
    // point.
    if (n >= 1 && n <= 3 && owned[n - 1].house) sales[n - 1] = &BuildSalePoint(house, owned, screen);
  }
  BuildHouseAgent(at.houseAgent, sales, owned, screen);
}

}  // namespace content::houses
