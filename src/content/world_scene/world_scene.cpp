/*
 * Assembles the playable world in one pass: scenery and roads from the city data first, then the
 * garage object, the car, the player and the camera, and after them the controllers, maps and
 * screens that refer to these. Each builder gets what it needs from objects made earlier, so the
 * order of the calls in Build is part of its logic. A few file-level settings, changed through
 * setters, tune the population.
 */
#include "content/world_scene/world_scene.h"

#include "content/city/city_builder.h"
#include "content/city/city_walkable.h"
#include "content/driving_controls/driving_rig.h"
#include "content/garage/garage_drops.h"
#include "content/garage/garage_scene.h"
#include "content/garage/garage_ui.h"
#include "content/houses/houses.h"
#include "content/pickups/pickups.h"
#include "content/places/places.h"
#include "content/services/world_services.h"
#include "content/player/walking_controls.h"
#include "content/props/breakable_props.h"
#include "content/roads/road_network.h"
#include "content/vehicles/traffic_car.h"
#include "content/vehicles/saloon_car.h"
#include "content/vehicles/skidmarks_object.h"
#include "content/world_scene/camera_behind_player.h"
#include "content/world_scene/camera_on_head.h"
#include "content/world_scene/walking_camera.h"
#include "content/characters/character_rig.h"
#include "content/world_scene/world_parts.h"
#include "flow/Game_controller.h"
#include "garage/Garage_controller.h"
#include "people/AIContoller.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "vehicle/DriveVehicle.h"
#include "vehicle/GameControl.h"
#include "vehicle/PlayerCamera.h"
#include "vehicle/VehicleCamera.h"

namespace content {
namespace {

using eng::GameObject;
using eng::Vector3;

// These settings are read while Build runs, so a setter called afterwards affects only the next
// world built. They keep their values from one build to the next.
int trafficCars = kDefaultTrafficCars;
bool showStatus = false;
bool withPeople = true;

// Where the player stands beside the car: at the driver's door, on the left.
constexpr Vector3 kSpawnBesideCar{-1.6f, 0.0f, 0.3f};

GameObject& MainCamera(const city::Pose& start) {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  // The offset is along the world's axes, whatever the start's yaw: a start at (10, 0, 20) puts
  // the camera at (10, 2, 23).
  go->transform().SetPosition(start.pos + Vector3{0, 2, 3});
  go->AddComponent<CameraBehindPlayer>();  // before the walking camera's first frame
  auto* camera = go->AddComponent<eng::Camera>();
  camera->farClipPlane = 900;
  // Draws every layer except the three map layers, which keeps the markers and the flat city out
  // of the normal view.
  camera->cullingMask = ~world::kMapLayers;
  go->AddComponent<eng::AudioListener>();
  SetUpWalkingCamera(*go->AddComponent<game::PlayerCamera>());
  return *go;
}

// Each call adds another source to the object, so the two calls for the car give two horns that
// can sound independently.
eng::AudioSource& Horn(GameObject& on, float spatialBlend) {
  auto* s = on.AddComponent<eng::AudioSource>();
  s->clip = eng::ClipLibrary::Get("horn");
  s->spatialBlend = spatialBlend;
  s->minDistance = 5;
  return *s;
}

void Build() {
  auto data = city::CityData::Load(city::CityData::DefaultFile());
  // Everything below reads the city data, so a failed load ends the build here with only a log
  // line.
  if (!data) {
    eng::Log("world: no city data");
    return;
  }
  world::BuildSky();
  // The breakable props rest in the cells of the city's benches: one batch
  // a cell and material.
  city::BuildCity(*data, nullptr, [&](city::StaticBatcher& b) { props::BuildBreakableProps(*data, nullptr, b); });
  BuildSkidmarks();
  roads::BuildRoadNetwork(*data);
  // Unlike missing city data, a missing walkable mesh is only logged and the build goes on.
  if (!city::LoadCityNavMesh(*data)) eng::Log("world: no walkable mesh");

  // Made this early because the hub, the prompts, the houses and the services all take its
  // controller. The room and the screens follow later, once the car's materials and the other
  // canvases exist.
  const garage::GarageObject garage = garage::BuildGarageObject();

  auto* hub = GameObject::Create("GameControl")->AddComponent<game::GameControl>();
  hub->controlMode = game::ControlMode::touch;
  hub->garage_controller = &garage.controller.gameObject();

  const city::Placements& at = data->placements;
  // The player's car and the garage's display car share their paint and glass.
  SaloonLook look;
  // The materials must be set before the look is passed to SaloonCar; the same set goes to the
  // garage room further down.
  look.materials = CarMaterials::Make(look.paint);
  GameObject* car = eng::Instantiate(SaloonCar(look), at.carStart.pos, eng::Quat::Euler(0, at.carStart.yaw, 0));
  car->name = "PlayerCar";
  // As a child of the car, the spawn point moves and turns with it. With the car at yaw 180, the
  // offset (-1.6, 0, 0.3) becomes (1.6, 0, -0.3) in world axes.
  GameObject::Create("carpoint_player_spawn", &car->transform())->transform().SetLocalPosition(kSpawnBesideCar);

  GameObject& player = world::BuildPlayer(at.playerStart);
  GameObject& camera = MainCamera(at.playerStart);
  auto* onHead = camera.AddComponent<CameraOnHead>();
  onHead->driver = player.GetComponent<game::DriveVehicle>();
  onHead->head = player.GetComponentInChildren<CharacterRig>()->bone(Bone::Head);
  // Has to run before the VehicleCamera lookup below, since MainCamera adds no such component
  // itself.
  const DrivingControls controls = AddDrivingRig(*hub, *car, camera);
  // The world starts on foot: the walking camera leads, the driving panel waits.
  auto* driving = camera.GetComponent<game::VehicleCamera>();
  driving->SetEnabled(false);
  controls.vehicleControl->SetActive(false);
  const WalkingControls walking = BuildWalkingControls(*hub);
  // Build creates no object of this name itself, so one of the steps above must have left it in
  // the scene under exactly this spelling.
  auto* population = GameObject::Find("AIContoller")->GetComponent<game::AIContoller>();
  population->maxVehicles = trafficCars;
  population->maxHumans = 8;
  population->playerCamera = camera.GetComponent<game::PlayerCamera>();  // its node becomes the player
  population->showStatus = showStatus;
  // Clears a single bit, so people walking between the camera and the car do not count as blocking
  // the view.
  driving->lineOfSightMask = ~(1 << layers::kPedestrians);

  auto* controller = GameObject::Create("Game_controller")->AddComponent<game::Game_controller>();
  controller->main_camera = &camera;
  controller->main_game_car = car;
  controller->main_character_man = &player;
  controller->horn = &Horn(*car, 1.0f);
  controller->horn_2 = &Horn(*car, 1.0f);
  world::BuildTeleportPoints(*controller, *data);
  garage::BuildDrops(*data);
  pickups::BuildPickups(*data);
  places::BuildFountains(*data, camera);
  places::AddLayerDistances(camera);
  // The views feed the maps' canvas, and both results feed BuildGameUi further down, so these
  // steps keep this order.
  const world::MapViews views = world::BuildMinimap(*controller, world::kMapPlaneHeight);
  eng::Transform& mapPlane = world::BuildMapPlane(*data, world::kMapPlaneHeight);
  const world::MapPanels maps = world::BuildMapsUi(views);
  GameObject& worldUi = world::BuildWorldUi(*controller, garage.controller);
  world::BuildPromptWindow(worldUi, garage.controller.gameObject());
  world::BuildPromptTriggers(*data);

  garage.controller.main_camera = &camera;
  garage.controller.main_car = car;
  garage::WireDrivingCar(garage.tuning, *car);
  garage::BuildGarageRoom(at.garage, look.materials, garage);
  // Takes the canvases of the game screen, driving, walking and maps, so it has to follow the
  // builders of all four.
  garage::BuildGameUi(garage.controller, {&worldUi, controls.canvas.get(), walking.canvas.get(), maps.canvas.get()});
  world::BuildGameUi({controls, walking.panel, views, maps, &mapPlane, car, &garage.controller.gameObject()});
  GameObject& garageUi = garage::BuildGarageUi(garage.controller, garage.tuning);
  // Finds its panels by name under both roots; a panel not yet built at this point would be left
  // null in the layout.
  world::BuildScreenLayout(worldUi, garageUi);
  BuildWorldServices(garage.controller, garageUi, *data);
  houses::BuildHouses(*data, controller->gameObject(), garage.controller.gameObject());
  places::BuildStartFade();
  // Last, so that the pairs draw their random numbers after everything else has.
  world::BuildPopulation(camera, *population, *data, withPeople);
}

}  // namespace

void BuildWorldScene() { Build(); }

void SetWorldTraffic(int cars) { trafficCars = cars; }

void SetWorldStatus(bool show) { showStatus = show; }

void SetWorldPopulation(bool people) { withPeople = people; }

// Loading the scene by its index runs the same Build that BuildWorldScene calls directly.
void RegisterWorldScene() {
  eng::SceneManager::Register(kWorldSceneIndex, "World", Build);
}

}  // namespace content
