#pragma once
// Sits on the player's character: notices the car's trigger volumes around
// the character, offers the get-in button, and runs the whole enter / leave
// sequence as a state machine stepped every frame — walk to the handle, open
// the door, climb in, pull the door shut, sit and drive, then open the door,
// climb out and close it from outside. It hands the car to the player and the
// camera from the walking camera to the driving camera and back.
#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace eng {
class Animator;
class AudioSource;
class Collider;
class NavMeshObstacle;
class Rigidbody;
}  // namespace eng

namespace game {

class AIVehicle;
class CarComponents;
class GameControl;
class ThirdPersonCharacter;
class ThirdPersonUserControl;
class VehicleControl;

struct CharacterComponents {
  eng::Ref<eng::Rigidbody> myRigidbody;
  eng::Ref<eng::Collider> myCollider;
  eng::Ref<eng::NavMeshObstacle> myNavMeshObstacle;
  eng::Ref<ThirdPersonCharacter> myThirdPersonCharacter;
  eng::Ref<ThirdPersonUserControl> myThirdPersonUserControl;
};

enum class PlayerCarStatus { Idle = 0, OpenDoor = 1, inCar = 2, RollDoor = 3, Sit = 4, OutCar = 5, CloseDoor = 6 };
// The motorcycle sequence's steps. The city has no motorcycle, so it never
// leaves Idle.
enum class PlayerBikeStatus { Idle = 0 };

// The components of a motorcycle a character may ride; no motorcycle
// template exists yet.
class BikeComponents;
class BikeControl;

class DriveVehicle : public eng::Component {
 public:
  CharacterComponents characterComponents;
  eng::Ref<eng::AudioSource> _seazone_track;  // the sea ambience inside a "sea_zone"

  // Walking input, locomotion, navigation obstacle, body and collider on or off.
  void ComponentsStatus(bool active);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // Read-only views of the sequence.
  PlayerCarStatus carStatus() const { return playerCarStatus; }
  bool isGettingOnCar() const { return gettingOnCar; }
  bool isGettingOnBike() const { return gettingOnBike; }
  PlayerBikeStatus bikeStatus() const { return playerBikeStatus; }

  static constexpr float kMoveSpeed = 3;    // m/s towards the handle and the seat
  static constexpr float kTurnSpeed = 250;  // degrees per second
  static constexpr float kDoorOpenYaw = 60;

 private:
  void OnHandleTrigger(eng::Collider& other, GameControl& hub);
  bool GetInRequested(const GameControl& hub) const;
  bool GetOutRequested(const GameControl& hub) const;
  void StepCarSequence();
  void StepIdle();
  void StepOpenDoor(float t);
  void StepInCar(float t);
  void StepRollDoor(float t);
  void StepSit(float t);
  void StepOutCar(float t);
  void StepCloseDoor(float t);
  void Finish();
  // "CarStatus" ← value and the current state back to its start.
  void Restart(int value, PlayerCarStatus next);
  void MoveAndTurnTowards(const eng::Transform& target);
  void TurnDoorTowards(float yaw, float degreesPerSecond);
  void HandCameraToCar();
  void PlayDoorSound(bool open);

  PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
  PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle;
  bool gettingOnCar = false;
  bool gettingOnBike = false;  // the motorcycle sequence runs (never, without motorcycles)
  eng::Ref<eng::Animator> m_Animator;
  eng::Ref<CarComponents> carComponents;
  eng::Ref<BikeComponents> bikeComponents;
  eng::Ref<AIVehicle> m_AIVehicle;
  eng::Ref<VehicleControl> m_VehicleControl;
  eng::Ref<BikeControl> m_BikeControl;
  eng::Ref<eng::Transform> handleTrigger, door, sitPoint;
};

}  // namespace game
