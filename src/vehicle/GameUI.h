#pragma once
// The screen overlay of the world: keeps the player's marker on the maps
// and the mini-map camera above the player; while the driving camera leads
// it shows the driving controls instead of the walking ones, writes the
// speed in the player's language, turns the speedometer and rev-counter
// needles and offers the get-out button only when the car is slow and
// nothing blocks the driver's door. It reads the car through the mirror
// fields of the followed car's AIVehicle.
#include <array>

#include "platform/core/class_values.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"

namespace eng {
class Camera;
class Text;
}

namespace game {

class AIVehicle;
class Garage_controller;

struct Panels {
  eng::Ref<eng::GameObject> miniMap, bigMap;  // shown and hidden by the scene's own buttons
  eng::Ref<eng::GameObject> vehicleControl;   // the driving controls
  eng::Ref<eng::GameObject> playerControl;    // the walking controls
};

struct MapUI {
  const eng::Prefab* playerIcon = nullptr;  // template of the player's marker
  eng::Ref<eng::Camera> miniMapView, bigMapView;
  eng::Ref<eng::Transform> mapPlane;  // its height is the map plane's
};

struct VehicleUI {
  eng::Ref<eng::Text> speedText;
};

class GameUI : public eng::Component {
 public:
  inline static eng::Ref<eng::GameObject> instPlayerIcon;  // the player's marker on the maps

  Panels panels;
  MapUI mapUI;
  VehicleUI vehicleUI;
  eng::Ref<eng::GameObject> door_no_ext_collision;  // holder of the no-exit trigger, shown while driving
  eng::Ref<eng::GameObject> garage_controller_obj;  // for the language

 private:
  eng::Ref<eng::Transform> player;  // the walking camera's target
  eng::Ref<eng::Transform> camera;  // the main camera

 public:
  eng::Ref<eng::GameObject> speed_needle, power_needle;

 private:
  int gearst = 0;           // the followed car's gear, copied; not shown
  float thisAngle = -150;   // the rev needle's base angle
  eng::Ref<AIVehicle> AIVehicleComponent;
  eng::Vector3 curPosBigMap{0, 0, 0};  // unused

 public:
  eng::Ref<eng::GameObject> button_outcar;

  void Start() override;
  void Update() override;

  // Speed label suffixes, with their leading space.
  static constexpr const char* kKmhEnglish = " km/h";
  static constexpr const char* kKmhRussian = " км/ч";

 private:
  void ShowVehicleUI();
  void ShowMiniMapUI();

  eng::Ref<Garage_controller> garage_;
  std::array<char, 32> speedBuffer_{};
  inline static eng::ClassValues::Registrar reset_{[] { instPlayerIcon.Reset(); }};
};

}  // namespace game
