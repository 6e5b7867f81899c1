/*
 * Stores the player's driving commands and get-in or get-out requests, and moves the car's boot,
 * bonnet and doors. DriveVehicle writes the trigger number the character stands at; Update turns
 * it into the button and its label, and a press starts a timed movement of that element. Two
 * coroutines measure the camera's distance to the car, one to offer the controls nearby and one to
 * close everything far away. The open flags change only when a movement's timer runs out, and both
 * kinds of movement hide the button meanwhile.
 */
#include "vehicle/GameControl.h"

#include "flow/UIGame_promt.h"
#include "garage/Garage_controller.h"
#include "people/AIContoller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "vehicle/Car_noexit_collider_controll.h"
#include "vehicle/VehicleCamera.h"

namespace game {
namespace {

using eng::Vector3;

constexpr float kRequestWindow = 3.0f;     // seconds between get-in / get-out requests
constexpr float kElementMove = 2.0f;       // seconds of one element's movement
constexpr float kCloseAllOnGetIn = 3.0f;
constexpr float kCloseAllFarAway = 2.0f;
constexpr float kNearCar = 15.0f;          // element controls offered within this distance
constexpr float kFarFromCar = 70.0f;       // elements close beyond this distance
constexpr float kCloseAllSpeed = 80.0f;    // degrees per second
constexpr float kOpenSpeed = 100.0f;
constexpr float kCloseSpeed = 250.0f;

struct ElementLabels {
  const char* open[2];   // English, Russian
  const char* close[2];
};
constexpr ElementLabels kBoot{{"open boot", "открыть багажник"}, {"close boot", "закрыть багажник"}};
constexpr ElementLabels kBonnet{{"open bonnet", "открыть капот"}, {"close bonnet", "закрыть капот"}};
constexpr ElementLabels kDoor{{"open door", "открыть дверь"}, {"close door", "закрыть дверь"}};
constexpr const char* kDrive[2] = {"drive", "за руль"};

// By trigger number 1 … 5: the open angles (local Euler) and the labels.
struct ElementKind {
  Vector3 openAngles;
  const ElementLabels* labels;
};
// Row n - 1 belongs to trigger number n, in the same order as Element, Trigger and IsOpen. The
// closed pose of each is the identity rotation, so these angles are measured from it.
constexpr ElementKind kKinds[5] = {
    {{-60, 0, 0}, &kBoot}, {{50, 0, 0}, &kBonnet}, {{0, -70, 0}, &kDoor},
    {{0, -70, 0}, &kDoor}, {{0, 70, 0}, &kDoor},
};

void SetShown(eng::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// The last argument is the largest turn for this frame, not the goal: 100 degrees per second over
// 0.02 seconds allows 2 degrees.
void TurnTowards(eng::GameObject* element, const eng::Quaternion& to, float degrees) {
  if (!element) return;
  eng::Transform& t = element->transform();
  t.SetLocalRotation(eng::Quat::RotateTowards(t.localRotation(), to, degrees));
}

}  // namespace

// These calls only store the command, and an amount or flag holds until the next call changes it.
void GameControl::VehicleAccelForward(float amount) { accelFwd = amount; }
void GameControl::VehicleAccelBack(float amount) { accelBack = amount; }
void GameControl::VehicleSteer(float amount) { steerAmount = amount; }
void GameControl::VehicleHandBrake(bool HBrakeing) { brake = HBrakeing; }
void GameControl::VehicleShift(bool Shifting) { shift = Shifting; }
void GameControl::Jumping() { jump = true; }

// Ignored until the window of the previous request has run out, so a get-in and a get-out are at
// least 3 seconds apart. An accepted request also starts closing every open element for the drive.
void GameControl::GetInVehicle() {
  if (drivingTimer != 0) return;
  driving = true;
  drivingTimer = kRequestWindow;
  Car_noexit_collider_controll::outcat_possible = true;
  close_all_elements_timer = kCloseAllOnGetIn;
  close_all_elements = true;
  UIGame_promt::prompt_stopactive = true;
}

void GameControl::GetOutVehicle() {
  if (drivingTimer != 0) return;
  driving = false;
  drivingTimer = kRequestWindow;
  Car_noexit_collider_controll::outcat_possible = true;
}

void GameControl::CameraSwitch() {
  if (vehicleCamera) vehicleCamera->NextView();
}

void GameControl::Open_Car_Elements() {
  open_element_timer = kElementMove;
  open_element = true;
  // The element is taken at the press, so it finishes its movement even when
  // the player walks out of its trigger meanwhile.
  if (opencar_trigger_control >= 1 && opencar_trigger_control <= kElements)
    current_trigger = opencar_trigger_control;
  // The sound matches the label shown last: openclose is true when the press will open the
  // element.
  eng::AudioSource* sound = openclose ? openDoor.get() : closeDoor.get();
  if (sound) sound->Play();
}

// DriveVehicle reaches the hub through this static; while it is null, the handle and element
// triggers do nothing.
void GameControl::Awake() { manager = this; }

void GameControl::Start() {
  if (AIContoller* population = AIContoller::manager) vehicleCamera = population->vehicleCamera;
  opencar_trigger_control = 0;
  StartCoroutine(ElementProximityCheck());
  StartCoroutine(FarAwayCheck());
}

eng::Routine GameControl::ElementProximityCheck() {
  for (;;) {
    co_await eng::WaitForSeconds(2.5f);
    // Sampled every 2.5 seconds and not per frame, so the controls may appear or vanish that much
    // late.
    active_open_elements = DistanceToCar() <= kNearCar;
  }
}

eng::Routine GameControl::FarAwayCheck() {
  for (;;) {
    co_await eng::WaitForSeconds(8.0f);
    if (DistanceToCar() > kFarFromCar) {
      // While the camera stays far away, each check starts a new closing run; its 2 seconds end
      // before the next check 8 seconds later.
      close_all_elements_timer = kCloseAllFarAway;
      close_all_elements = true;
    }
  }
}

float GameControl::DistanceToCar() const {
  // A missing camera or car reads as distance 0, which counts as near: the controls are offered
  // and nothing is closed for being far away.
  if (!main_game_camera || !main_game_car) return 0;
  return eng::Vec3::Distance(main_game_camera->transform().position(),
                             main_game_car->transform().position());
}

bool GameControl::Russian() const {
  const Garage_controller* garage =
      garage_controller ? garage_controller->GetComponent<Garage_controller>() : nullptr;
  // Without a garage controller the labels fall back to English.
  return garage && garage->language_nomber == 1;
}

// The number must be 1 to 5, as it is not checked here; the same holds for Trigger and IsOpen.
eng::GameObject* GameControl::Element(int number) const {
  const eng::Ref<eng::GameObject>* all[kElements] = {&car_baggage, &car_bonnet, &car_FR_door,
                                                     &car_BR_door, &car_BL_door};
  return all[number - 1]->get();
}

eng::GameObject* GameControl::Trigger(int number) const {
  const eng::Ref<eng::GameObject>* all[kElements] = {
      &open_baggage_trigger, &open_bonnet_trigger, &open_FR_door_trigger, &open_BR_door_trigger,
      &open_BL_door_trigger};
  return all[number - 1]->get();
}

bool& GameControl::IsOpen(int number) {
  bool* all[kElements] = {&baggageOpen, &bonnetOpen, &FRDoorOpen, &BRDoorOpen, &BLDoorOpen};
  return *all[number - 1];
}

void GameControl::Update() {
  const float dt = eng::Time::deltaTime;
  // MoveTowards lands exactly on 0, which the comparisons with 0 in the request methods depend on.
  drivingTimer = eng::Mathf::MoveTowards(drivingTimer, 0, dt);
  if (!active_open_elements || driving)
    SetShown(button_open_carElements, false);
  else
    ShowElementControls();
  // The movements run after the controls are shown, so their hiding of the button wins in the same
  // frame.
  if (close_all_elements) StepCloseAll(dt);
  if (open_element) StepMoveElement(dt);
}

void GameControl::ShowElementControls() {
  const int lang = Russian() ? 1 : 0;
  if (button_incar_text) button_incar_text->SetText(kDrive[lang]);
  const int n = opencar_trigger_control;
  // At the driver's handle all the element triggers are switched off; they come back when the
  // number returns to 0.
  if (n == 6) {
    SetShown(button_open_carElements, false);
    for (int i = 1; i <= kElements; ++i) SetShown(Trigger(i), false);
  }
  if (n == 0) {
    SetShown(button_open_carElements, false);
    for (int i = 1; i <= kElements; ++i) SetShown(Trigger(i), true);
    if (openbut_text) openbut_text->SetText("");
  }
  if (n >= 1 && n <= kElements && !open_element) {
    SetShown(button_open_carElements, true);
    for (int i = 1; i <= kElements; ++i) SetShown(Trigger(i), i == n);
    // The label offers the opposite of the present state. It isn't touched during a movement,
    // because the open flag still holds the old state then.
    openclose = !IsOpen(n);
    const ElementLabels& labels = *kKinds[n - 1].labels;
    if (openbut_text) openbut_text->SetText(openclose ? labels.open[lang] : labels.close[lang]);
  }
}

// The button comes back at the end of a movement only where it is offered at
// all, so it never flashes up for a frame while driving or away from a trigger.
bool GameControl::ElementButtonOffered() const {
  const int n = opencar_trigger_control;
  return active_open_elements && !driving && n >= 1 && n <= kElements && !open_element &&
         !close_all_elements;
}

void GameControl::StepCloseAll(float dt) {
  SetShown(button_open_carElements, false);
  close_all_elements_timer -= dt;
  // The timer, not the angle, ends the run: even 2 seconds at 80 degrees per second give 160, well
  // over the widest opening of 70.
  for (int i = 1; i <= kElements; ++i)
    if (IsOpen(i)) TurnTowards(Element(i), eng::Quat::identity, kCloseAllSpeed * dt);
  if (close_all_elements_timer <= 0) {
    // Cleared before ElementButtonOffered is asked, since that returns false while the flag is
    // set.
    close_all_elements = false;
    for (int i = 1; i <= kElements; ++i) IsOpen(i) = false;
    SetShown(button_open_carElements, ElementButtonOffered());
  }
}

void GameControl::StepMoveElement(float dt) {
  SetShown(button_open_carElements, false);
  open_element_timer -= dt;
  if (opencar_trigger_control >= 1 && opencar_trigger_control <= kElements)
    current_trigger = opencar_trigger_control;
  // The taken number outlasts a trigger number of 0, so the movement goes on after the character
  // has left.
  if (current_trigger >= 1) {
    const int n = current_trigger;
    // The flag tells the direction during the whole movement and flips only at its end; flipping
    // it earlier would turn the element back halfway.
    if (IsOpen(n))
      TurnTowards(Element(n), eng::Quat::identity, kCloseSpeed * dt);
    else
      TurnTowards(Element(n), eng::Quat::Euler(kKinds[n - 1].openAngles), kOpenSpeed * dt);
  }
  if (open_element_timer <= 0) {
    if (current_trigger >= 1) IsOpen(current_trigger) = !IsOpen(current_trigger);
    open_element = false;
    SetShown(button_open_carElements, ElementButtonOffered());
  }
}

}  // namespace game
