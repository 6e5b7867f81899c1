#pragma once
// The command hub through which the on-screen controls reach the player's
// car and character. Holds the current driving commands as class-wide values
// and runs the player car's body elements (boot, bonnet, three doors).
#include "platform/core/class_values.h"
#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {
class AudioSource;
class GameObject;
class Text;
}  // namespace eng

namespace game {

class VehicleCamera;

// How the player's car takes its commands.
enum class ControlMode { simple = 1, touch = 2 };

class GameControl : public eng::Component {
 public:
  inline static eng::Ref<GameControl> manager;  // the scene's hub, set when it is created
  inline static float accelFwd = 0;
  inline static float accelBack = 0;
  inline static float steerAmount = 0;  // -1 … 1
  inline static bool shift = false;     // boost
  inline static bool brake = false;     // hand brake
  inline static bool driving = false;   // the player wants to be, or is, in the car
  inline static bool jump = false;

  ControlMode controlMode = ControlMode::simple;
  eng::Ref<eng::GameObject> garage_controller;  // its Garage_controller picks the label language
  eng::Ref<eng::GameObject> main_game_car;
  eng::Ref<eng::GameObject> main_game_camera;  // stands for the player's position
  eng::Ref<eng::GameObject> getInVehicle;
  eng::Ref<eng::GameObject> button_open_carElements;
  eng::Ref<eng::Text> openbut_text;
  eng::Ref<eng::Text> button_incar_text;
  eng::Ref<eng::GameObject> open_baggage_trigger, open_bonnet_trigger, open_FR_door_trigger,
      open_BR_door_trigger, open_BL_door_trigger;
  eng::Ref<eng::GameObject> car_baggage, car_bonnet, car_FR_door, car_BR_door, car_BL_door;
  eng::Ref<eng::AudioSource> closeDoor, openDoor;
  bool open_element = false;        // an element is moving after a button press
  bool close_all_elements = false;  // all elements are being closed
  int opencar_trigger_control = 0;  // 0 none, 1 … 5 an element's trigger, 6 the door handle

  // Bound to the on-screen controls.
  void VehicleAccelForward(float amount);
  void VehicleAccelBack(float amount);
  void VehicleSteer(float amount);
  void VehicleHandBrake(bool HBrakeing);
  void VehicleShift(bool Shifting);
  void GetInVehicle();
  void GetOutVehicle();
  void Jumping();
  void CameraSwitch();
  void Open_Car_Elements();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  friend struct GameControlTestAccess;
  static constexpr int kElements = 5;  // trigger numbers 1 … 5

  eng::Routine ElementProximityCheck();
  eng::Routine FarAwayCheck();
  float DistanceToCar() const;
  bool Russian() const;
  // The element, its trigger and its open flag by trigger number 1 … 5.
  eng::GameObject* Element(int number) const;
  eng::GameObject* Trigger(int number) const;
  bool& IsOpen(int number);
  void ShowElementControls();
  bool ElementButtonOffered() const;
  void StepCloseAll(float dt);
  void StepMoveElement(float dt);

  float close_all_elements_timer = 0;
  float open_element_timer = 0;
  bool bonnetOpen = false, baggageOpen = false, FRDoorOpen = false, BRDoorOpen = false,
       BLDoorOpen = false;
  int current_trigger = 0;
  bool openclose = false;  // the next press opens (true) or closes (false)
  bool active_open_elements = false;
  eng::Ref<VehicleCamera> vehicleCamera;
  float drivingTimer = 0;

  inline static eng::ClassValues::Registrar reset_{[] {
    manager.Reset();
    accelFwd = accelBack = steerAmount = 0;
    shift = brake = driving = jump = false;
  }};
};

}  // namespace game
