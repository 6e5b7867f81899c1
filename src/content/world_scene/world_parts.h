#pragma once
// The pieces the world scene is made of, each built by its own file.
#include <string_view>

#include "content/city/city_data.h"
#include "content/driving_controls/driving_controls.h"
#include "content/layers.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/prefab.h"

namespace eng {
class Camera;
class Transform;
}

namespace game {
class AIContoller;
class Game_controller;
class Garage_controller;
class UIGame_promt;
}

namespace content::world {

// Layers only the map cameras draw: the mini-map's markers, the big map's
// markers, and the flat city both maps show.
inline constexpr int kMinimapLayer = layers::kMinimap;
inline constexpr int kBigMapLayer = layers::kBigMap;
inline constexpr int kMapPlaneLayer = layers::kMapPlane;
inline constexpr int kMapLayers = 1 << kMinimapLayer | 1 << kBigMapLayer | 1 << kMapPlaneLayer;
// The flat city lies this far down, under the markers (the car icon at -62.3,
// the player's at -61).
inline constexpr float kMapPlaneHeight = -66;

struct MapViews {
  eng::Ref<eng::Camera> miniMapView, bigMapView;
  const eng::Prefab* playerIcon = nullptr;
};
struct MapPanels {
  eng::Ref<eng::GameObject> miniMap, bigMap;
  eng::Ref<eng::GameObject> canvas;  // both maps' canvas
};

// What the driving display is wired to.
struct HudParts {
  DrivingControls driving;
  eng::Ref<eng::GameObject> walkingPanel;
  MapViews views;
  MapPanels maps;
  eng::Ref<eng::Transform> mapPlane;
  eng::Ref<eng::GameObject> car, garage;
};

// Sun, sky colour, ambient light and fog.
void BuildSky();
// The player on foot at the city's start point, tagged "Player".
eng::GameObject& BuildPlayer(const city::Pose& start);
// The two map cameras, the car icon and flash, the player's marker template.
MapViews BuildMinimap(game::Game_controller& controller, float mapPlaneHeight);
// The city drawn flat at the map plane's height; returns the plane's node.
eng::Transform& BuildMapPlane(const city::CityData& city, float height);
// The mini-map (top left, a tap opens the big map) and the full-screen big
// map with its close button; M toggles and Esc closes on a desktop.
MapPanels BuildMapsUi(const MapViews& views);
// GameUI: the driving display, the panels it switches and the maps' marker.
void BuildGameUi(const HudParts& parts);
// The game screen: the car-finder button, its error panel (its texts written
// by the garage's refresh) and the horn button. Returns the screen's root.
eng::GameObject& BuildWorldUi(game::Game_controller& controller, game::Garage_controller& garage);
// The hint prompt window under the game screen's root, with its ten prompts.
game::UIGame_promt& BuildPromptWindow(eng::GameObject& screenRoot, eng::GameObject& garageController);
// The screen-ratio layout over the game screen's and the garage's panels.
void BuildScreenLayout(eng::GameObject& gameScreen, eng::GameObject& garageCanvas);
// The two trigger volumes that raise the first prompts.
void BuildPromptTriggers(const city::CityData& city);
// The population: the manager's templates, the spawner on the main camera
// (traffic cars up to the manager's cap) and, with people, the pedestrian
// templates and the talking pairs at the city's spots.
void BuildPopulation(eng::GameObject& mainCamera, game::AIContoller& population, const city::CityData& city,
                     bool people);
// The car finder's points along the roads, under one parent.
void BuildTeleportPoints(game::Game_controller& controller, const city::CityData& city);

}  // namespace content::world
