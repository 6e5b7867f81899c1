#pragma once
// The command hub through which the on-screen controls reach the player's
// car and character. Holds the current driving commands as class-wide values.
#include "platform/core/class_values.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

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

  void Awake() override;

 private:
  inline static eng::ClassValues::Registrar reset_{[] {
    manager.Reset();
    accelFwd = accelBack = steerAmount = 0;
    shift = brake = driving = jump = false;
  }};
};

}  // namespace game
