/*
 * Each frame copies the player's position to the map marker and the mini-map camera, then lets the
 * enabled state of the vehicle camera choose between driving and walking controls. Start stores
 * the walking camera's transform and target for that work. The followed car is looked up again on
 * each driving frame, so a change of target is picked up.
 */
#include "vehicle/GameUI.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "garage/Garage_controller.h"
#include "people/AIContoller.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "vehicle/AIVehicle.h"
#include "vehicle/Car_noexit_collider_controll.h"
#include "vehicle/PlayerCamera.h"
#include "vehicle/VehicleCamera.h"

namespace game {
namespace {

// The marker floats above the map plane; the mini-map camera looks down from higher up.
constexpr float kMarkerLift = 5, kMiniMapLift = 60;
constexpr float kGetOutBelow = 20;  // km/h

void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
  // Update calls this every frame, so SetActive runs only when the object's own flag differs.
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void GameUI::Start() {
  PlayerCamera& walking = *AIContoller::manager->playerCamera;
  player = walking.target;
  camera = &walking.transform();
  instPlayerIcon = mapUI.playerIcon ? eng::Instantiate(*mapUI.playerIcon, {0, 0, 0}, eng::Quat::identity) : nullptr;
  if (garage_controller_obj) garage_ = garage_controller_obj->GetComponent<Garage_controller>();
  ShowMiniMapUI();  // the marker is in place before anything can open the big map on it
}

void GameUI::Update() {
  ShowMiniMapUI();
  const VehicleCamera* driving = AIContoller::manager->vehicleCamera.get();
  const bool drivingView = driving && driving->enabled();
  if (drivingView) ShowVehicleUI();
  Show(panels.vehicleControl, drivingView);
  Show(panels.playerControl, !drivingView);
  Show(door_no_ext_collision, drivingView);
}

void GameUI::ShowMiniMapUI() {
  if (!player || !mapUI.mapPlane) return;
  const eng::Vector3 p = player->position();
  const float plane = mapUI.mapPlane->position().y;
  if (instPlayerIcon) {
    eng::Transform& marker = instPlayerIcon->transform();
    marker.SetRotation(eng::Quat::Euler(90, player->eulerAngles().y, 0));
    marker.SetPosition({p.x, plane + kMarkerLift, p.z});
  }
  if (mapUI.miniMapView && camera) {
    eng::Transform& view = mapUI.miniMapView->transform();
    // The view turns with the camera, not the character: a camera yaw of 30 gives 210.
    view.SetRotation(eng::Quat::Euler(90, camera->eulerAngles().y + 180, 0));
    view.SetPosition({p.x, plane + kMiniMapLift, p.z});
  }
}

void GameUI::ShowVehicleUI() {
  const VehicleCamera& driving = *AIContoller::manager->vehicleCamera;
  AIVehicleComponent = driving.target ? driving.target->gameObject().GetComponent<AIVehicle>() : nullptr;
  // Without an AIVehicle on the target, the label, needles and get-out button keep their last
  // state.
  if (!AIVehicleComponent) return;
  const AIVehicle& car = *AIVehicleComponent;
  gearst = car.currentGear;

  if (vehicleUI.speedText) {
    const bool russian = garage_ && garage_->language_nomber == 1.0f;
    const std::string_view suffix = russian ? kKmhRussian : kKmhEnglish;
    char* begin = speedBuffer_.data();
    // The fraction is dropped, so 59.9 reads 59. The number gets at most 16 of the 32 bytes, which
    // leaves room for the suffix; no terminator is needed, as the view carries the length.
    char* end = std::to_chars(begin, begin + 16, static_cast<long>(std::trunc(car.vehicleSpeed))).ptr;
    std::memcpy(end, suffix.data(), suffix.size());
    vehicleUI.speedText->SetText(std::string_view(begin, size_t(end - begin) + suffix.size()));
  }
  Show(button_outcar, car.vehicleSpeed < kGetOutBelow && Car_noexit_collider_controll::outcat_possible);

  // 3500 rpm gives 0, and so a needle angle of -10; the clamp stops the needle below 1420 and
  // above 6020 rpm.
  thisAngle = eng::Mathf::Clamp(car.motorRPM / 20 - 175, -104.0f, 126.0f);
  if (speed_needle) speed_needle->transform().SetLocalEulerAngles({0, 180, car.vehicleSpeed * 1.2f - 130});
  if (power_needle) power_needle->transform().SetLocalEulerAngles({0, 180, thisAngle * 1.1f - 10});
}

}  // namespace game
