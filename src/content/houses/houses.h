#pragma once
// The houses of the city data: each sale point (inactive until the house
// agent's answer) with its seller, bubble, buy button, marker ring and map
// icon; the owned version of each house with the owner's plaque, the front
// door and the city doorway into its interior (only an owned house can be
// entered); the interiors' furniture, lamps and doorways back out; and the
// house agent at his pose near the start. Bubbles, plaques and buttons sit
// on a canvas under the game screen's root; B presses whichever button shows.
#include "content/city/city_data.h"

namespace eng {
class GameObject;
}

namespace content::houses {

// Built inside the world's creation, after the garage controller and the
// game screen's root: the agent restores the houses bought before when he
// is created.
void BuildHouses(const city::CityData& city, eng::GameObject& gameController, eng::GameObject& garageController);

}  // namespace content::houses
