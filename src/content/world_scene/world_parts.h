#pragma once
// The pieces the world scene is made of, each built by its own file.
#include <string_view>

#include "content/city/city_data.h"
#include "content/layers.h"
#include "platform/core/game_object.h"

namespace game {
class Game_controller;
class Garage_controller;
class UIGame_promt;
}

namespace content::world {

// Layer of the minimap's own objects: only the minimap camera draws it.
inline constexpr int kMinimapLayer = layers::kMinimap;

// Sun, sky colour, ambient light and fog.
void BuildSky();
// The player on foot at the city's start point, tagged "Player".
eng::GameObject& BuildPlayer(const city::Pose& start);
// The minimap camera looking down on the icon layer, and the icon and flash.
void BuildMinimap(game::Game_controller& controller);
// The game screen: the car-finder button, its error panel (its texts written
// by the garage's refresh) and the horn button. Returns the screen's root.
eng::GameObject& BuildWorldUi(game::Game_controller& controller, game::Garage_controller& garage);
// The hint prompt window under the game screen's root, with its ten prompts.
game::UIGame_promt& BuildPromptWindow(eng::GameObject& screenRoot, eng::GameObject& garageController);
// The two trigger volumes that raise the first prompts.
void BuildPromptTriggers(const city::CityData& city);
// The car finder's points along the roads, under one parent.
void BuildTeleportPoints(game::Game_controller& controller, const city::CityData& city);

}  // namespace content::world
