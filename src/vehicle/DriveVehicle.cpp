/*
 * Steps the character through getting into and out of a car. A get-in request inside a handle
 * trigger stores that car's parts and sets gettingOnCar; from then on Update runs one step per
 * frame, chosen by playerCarStatus, and the steps after Idle are timed by the animator's
 * normalized time. They follow a fixed ring from Idle to CloseDoor, and Finish returns to Idle.
 * The GameControl hub is shared state: the triggers write its trigger number, and its driving flag
 * carries the touch requests.
 */
#include "vehicle/DriveVehicle.h"

#include <array>
#include <string_view>

#include "people/AIContoller.h"
#include "people/ThirdPersonCharacter.h"
#include "people/ThirdPersonUserControl.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/AIVehicle.h"
#include "vehicle/CarComponents.h"
#include "vehicle/GameControl.h"
#include "vehicle/PlayerCamera.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleControl.h"

namespace game {
using namespace eng;

namespace {

constexpr std::string_view kHandleTag = "HandleTrigger";
constexpr std::string_view kSeaTag = "sea_zone";
// The body-element triggers and their trigger numbers 1 … 5.
constexpr std::array<std::string_view, 5> kElementTags = {
    "OpenCar_BaggageTrigger", "OpenCar_BonnetTrigger", "OpenCar_FRDoorTrigger",
    "OpenCar_BRDoorTrigger", "OpenCar_BLDoorTrigger"};
// GameControl reads 6 as standing at the driver's handle and hides the element controls for it.
constexpr int kHandleNumber = 6;

// The number is the tag's place in the table plus one, so OpenCar_FRDoorTrigger at index 2 gives
// 3, and 0 means no element. GameControl's tables use the same order, so a change here must be
// made there too.
int ElementNumber(std::string_view tag) {
  for (size_t i = 0; i < kElementTags.size(); ++i)
    if (tag == kElementTags[i]) return static_cast<int>(i) + 1;
  return 0;
}

// The character has arrived: exact in practice, but with room for the
// rounding of a world pose read back through a moving parent.
bool SamePose(const Transform& a, const Transform& b) {
  return Vec3::Distance(a.position(), b.position()) < 1e-3f &&
         Quat::Angle(a.rotation(), b.rotation()) < 0.1f;
}

void SetShown(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

void DriveVehicle::ComponentsStatus(bool active) {
  CharacterComponents& c = characterComponents;
  if (auto* input = c.myThirdPersonUserControl.get()) input->SetEnabled(active);
  if (auto* locomotion = c.myThirdPersonCharacter.get()) locomotion->SetEnabled(active);
  if (auto* obstacle = c.myNavMeshObstacle.get()) obstacle->SetEnabled(active);
  // Kinematic while in the car, dynamic again outside: a body left kinematic
  // would no longer walk or fall.
  if (auto* body = c.myRigidbody.get()) body->SetKinematic(!active);
  if (auto* collider = c.myCollider.get()) collider->SetEnabled(active);
}

void DriveVehicle::Start() { m_Animator = GetComponent<Animator>(); }

void DriveVehicle::Update() {
  if (gettingOnCar) StepCarSequence();
}

// ---- triggers ----

void DriveVehicle::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(kSeaTag))
    if (AudioSource* sea = _seazone_track.get()) sea->Play();
}

void DriveVehicle::OnTriggerStay(Collider& other) {
  GameControl* hub = GameControl::manager.get();
  // During the sequence the character passes through the car's own
  // triggers: they must neither offer the get-in button nor re-arm it.
  if (!hub || gettingOnCar) return;
  if (other.CompareTag(kHandleTag)) {
    OnHandleTrigger(other, *hub);
  } else if (const int number = ElementNumber(other.gameObject().tag); number > 0) {
    // While an element is moving the number stays as it is, so walking into the next trigger can't
    // switch the movement to another element.
    if (!hub->open_element) hub->opencar_trigger_control = number;
  }
}

// The sea sound is handled before the hub is looked up, so it stops even without a hub.
void DriveVehicle::OnTriggerExit(Collider& other) {
  if (other.CompareTag(kSeaTag)) {
    if (AudioSource* sea = _seazone_track.get()) sea->Stop();
    return;
  }
  GameControl* hub = GameControl::manager.get();
  if (!hub) return;
  if (other.CompareTag(kHandleTag)) {
    SetShown(hub->getInVehicle, false);
    hub->opencar_trigger_control = 0;
  } else if (ElementNumber(other.gameObject().tag) > 0) {
    hub->opencar_trigger_control = 0;
  }
}

// Runs for as long as the character stays in the handle trigger, so the request is polled here.
// The car is the root of the trigger's hierarchy, and its CarComponents, AIVehicle and
// VehicleControl are looked up on that root object only.
void DriveVehicle::OnHandleTrigger(Collider& other, GameControl& hub) {
  hub.opencar_trigger_control = kHandleNumber;
  SetShown(hub.getInVehicle, true);
  if (!GetInRequested(hub)) return;
  GameObject& car = other.transform().root().gameObject();
  auto* components = car.GetComponent<CarComponents>();
  if (!components) return;
  carComponents = components;
  m_AIVehicle = car.GetComponent<AIVehicle>();
  m_VehicleControl = car.GetComponent<VehicleControl>();
  handleTrigger = components->handleTrigger;
  door = components->door;
  sitPoint = components->sitPoint;
  // From here OnTriggerStay ignores the handle and element triggers until Finish clears the flag.
  gettingOnCar = true;
  gettingOnBike = false;
  SetShown(hub.getInVehicle, false);
}

// Simple mode reads the F key directly. Touch mode follows GameControl::driving, which the get-in
// button sets; other modes never request.
bool DriveVehicle::GetInRequested(const GameControl& hub) const {
  return hub.controlMode == ControlMode::simple ? Input::GetKey(KeyCode::F)
                                                : hub.controlMode == ControlMode::touch && GameControl::driving;
}

// The mirror of GetInRequested: in touch mode a cleared driving flag is the request to leave.
bool DriveVehicle::GetOutRequested(const GameControl& hub) const {
  return hub.controlMode == ControlMode::simple ? Input::GetKey(KeyCode::F)
                                                : hub.controlMode == ControlMode::touch && !GameControl::driving;
}

// ---- the car sequence ----

void DriveVehicle::StepCarSequence() {
  Animator* a = m_Animator.get();
  if (!a || !handleTrigger || !sitPoint) return;
  // Time within the current clip, 0 at its start and 1 after one full pass. Restart sets it back
  // to 0, so each step measures its thresholds from its own beginning.
  const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  switch (playerCarStatus) {
    case PlayerCarStatus::Idle: StepIdle(); break;
    case PlayerCarStatus::OpenDoor: StepOpenDoor(t); break;
    case PlayerCarStatus::inCar: StepInCar(t); break;
    case PlayerCarStatus::RollDoor: StepRollDoor(t); break;
    case PlayerCarStatus::Sit: StepSit(t); break;
    case PlayerCarStatus::OutCar: StepOutCar(t); break;
    case PlayerCarStatus::CloseDoor: StepCloseDoor(t); break;
  }
}

void DriveVehicle::StepIdle() {
  // Parented to the seat with its world pose kept, the character moves along if the car rolls
  // during the sequence. StepInCar also relies on this parent.
  transform().SetParent(sitPoint.get(), true);
  ComponentsStatus(false);
  // The sequence places the character itself; walking root motion left on
  // would carry it past the handle.
  m_Animator->applyRootMotion = false;
  MoveAndTurnTowards(*handleTrigger);
  // The door clip starts only on arrival at the handle; until then this step repeats each frame.
  if (!SamePose(transform(), *handleTrigger)) return;
  m_Animator->ForceStateNormalizedTime(0);
  m_Animator->SetFloat("CarStatus", 1);
  m_Animator->SetBool("DriveCar", true);
  m_Animator->Play("Drive Car");
  PlayDoorSound(true);
  playerCarStatus = PlayerCarStatus::OpenDoor;
}

void DriveVehicle::StepOpenDoor(float t) {
  // The leaf waits for the hand to reach it at 60% of the clip. At 300 degrees per second the 60
  // degrees take 0.2 seconds.
  if (t > 0.6f) TurnDoorTowards(kDoorOpenYaw, 300);
  if (t >= 1) Restart(2, PlayerCarStatus::inCar);
}

void DriveVehicle::StepInCar(float t) {
  // CarComponents sees the cleared flag in its Update and throws out a driver still seated there.
  if (CarComponents* car = carComponents.get()) car->driving = false;
  if (t <= 0.3f) {
    Transform& self = transform();
    // The parent is the seat, so a local rotation of identity means facing as the seat does. The
    // character turns first and moves onto the seat after 30% of the clip.
    self.SetLocalRotation(Quat::RotateTowards(self.localRotation(), Quat::identity, 500 * Time::deltaTime));
  } else {
    MoveAndTurnTowards(*sitPoint);
  }
  if (t >= 1) Restart(3, PlayerCarStatus::RollDoor);
}

void DriveVehicle::StepRollDoor(float t) {
  // Yaw 0 is the closed door; from 60 degrees the leaf needs 0.24 seconds.
  if (t > 0.5f) TurnDoorTowards(0, 250);
  if (t < 1) return;
  Restart(4, PlayerCarStatus::Sit);
  PlayDoorSound(false);
}

// Repeats every frame of the drive, so the camera settings and the Player status are written again
// each time. A request to leave counts only once the sitting clip has reached its end.
void DriveVehicle::StepSit(float t) {
  HandCameraToCar();
  if (AIVehicle* car = m_AIVehicle.get()) car->vehicleStatus = VehicleStatus::Player;
  const GameControl* hub = GameControl::manager.get();
  if (t < 1 || !hub || !GetOutRequested(*hub)) return;
  Restart(5, PlayerCarStatus::OutCar);
  // The car stops being the player's as soon as the climb out starts, while the driving camera
  // stays on until StepCloseDoor.
  if (AIVehicle* car = m_AIVehicle.get()) car->vehicleStatus = VehicleStatus::EmptyOn;
  PlayDoorSound(true);
}

// The door swings open between 10% and 30% of the clip, and only then does the character move out
// to the handle.
void DriveVehicle::StepOutCar(float t) {
  if (t > 0.1f && t <= 0.3f) TurnDoorTowards(kDoorOpenYaw, 250);
  if (t > 0.3f) MoveAndTurnTowards(*handleTrigger);
  if (t >= 1) Restart(6, PlayerCarStatus::CloseDoor);
}

void DriveVehicle::StepCloseDoor(float t) {
  if (AIContoller* population = AIContoller::manager.get()) {
    if (PlayerCamera* walking = population->playerCamera.get()) walking->SetEnabled(true);
    if (VehicleCamera* driving = population->vehicleCamera.get()) driving->SetEnabled(false);
  }
  // The second half of the clip isn't waited for: past 0.5 the sequence ends and walking resumes.
  if (t > 0.2f && t <= 0.5f) {
    TurnDoorTowards(0, 250);
    m_Animator->SetBool("DriveCar", false);
  }
  if (t > 0.5f) Finish();
}

// The character is detached before its components come back on, so its body turns dynamic as a
// free object and not as a child of the car.
void DriveVehicle::Finish() {
  gettingOnCar = false;
  // A frame long enough to jump the whole door-closing window must still
  // hand the animator back to walking.
  m_Animator->SetBool("DriveCar", false);
  Transform& self = transform();
  self.SetParent(nullptr, true);
  ComponentsStatus(true);
  PlayDoorSound(false);
  // Only the yaw is kept: leaving a car pitched by 10 degrees with yaw 90 gives (0, 90, 0), an
  // upright character.
  self.SetEulerAngles({0, self.eulerAngles().y, 0});
  playerCarStatus = PlayerCarStatus::Idle;
}

// The value equals the number of the next PlayerCarStatus in every call, such as 5 for OutCar, so
// the animator and the state machine stay in step.
void DriveVehicle::Restart(int value, PlayerCarStatus next) {
  m_Animator->SetFloat("CarStatus", static_cast<float>(value));
  m_Animator->ForceStateNormalizedTime(0);
  playerCarStatus = next;
}

// ---- helpers ----

void DriveVehicle::MoveAndTurnTowards(const Transform& target) {
  Transform& self = transform();
  const float dt = Time::deltaTime;
  self.SetPosition(Vec3::MoveTowards(self.position(), target.position(), kMoveSpeed * dt));
  self.SetRotation(Quat::RotateTowards(self.rotation(), target.rotation(), kTurnSpeed * dt));
}

// Turns in the leaf's local space, so the car's own heading doesn't matter. A car without a door
// leaf skips the movement and the sequence still runs on.
void DriveVehicle::TurnDoorTowards(float yaw, float degreesPerSecond) {
  Transform* leaf = door.get();
  if (!leaf) return;
  leaf->SetLocalRotation(
      Quat::RotateTowards(leaf->localRotation(), Quat::Euler(0, yaw, 0), degreesPerSecond * Time::deltaTime));
}

void DriveVehicle::HandCameraToCar() {
  AIContoller* population = AIContoller::manager.get();
  CarComponents* car = carComponents.get();
  if (!population || !car) return;
  if (PlayerCamera* walking = population->playerCamera.get()) walking->SetEnabled(false);
  VehicleCamera* driving = population->vehicleCamera.get();
  if (!driving) return;
  // The settings are taken from the car being entered, so one driving camera serves every car.
  const CameraViewSetting& views = car->cameraViewSetting;
  driving->cameraSwitchView = views.cameraViews;
  // A car with fewer fixed views than the view last chosen starts in the chase view.
  if (driving->Switch > static_cast<int>(views.cameraViews.size())) driving->Switch = 0;
  driving->distance = views.distance;
  driving->height = views.height;
  driving->Angle = views.Angle;
  driving->target = &car->transform().root();
  driving->SetEnabled(true);
}

void DriveVehicle::PlayDoorSound(bool open) {
  VehicleControl* car = m_VehicleControl.get();
  if (!car) return;
  if (AudioSource* s = (open ? car->carSounds.openDoor : car->carSounds.closeDoor).get()) s->Play();
}

}  // namespace game
