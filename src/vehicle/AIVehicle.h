#pragma once
// The driver component every car carries, the player's car included: the
// car's control record (status, traffic commands, mirrors of the car physics
// for the HUD and the traffic driver). The traffic driving itself runs only
// while the status is AI.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

enum class VehicleStatus { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };

class AIVehicle : public eng::Component {
 public:
  VehicleStatus vehicleStatus = VehicleStatus::Player;

  // Commands of the traffic driver.
  float AIAccel = 0;  // positive drives forward, negative backs up
  float AISteer = 0;
  bool AIBrake = false;
  bool AIActive = true;  // the traffic driving logic runs

  // Mirrors written by the car physics.
  float vehicleSpeed = 0;
  bool automaticGear = false;
  bool neutralGear = false;
  int currentGear = 0;
  float motorRPM = 0;
  float powerShift = 0;

  eng::Ref<eng::AudioSource> horn;  // handed over by the car when it is created
};

}  // namespace game
