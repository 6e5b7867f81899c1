/*
 * Turns the state of the world scene into a MonkeyView. The garage, the car and the door are
 * tested in that order, and the first match ends the look; what is left counts as walking. For
 * walking, NextPoint picks a target on the ground, and the way there is split along the camera's
 * right and ahead axes.
 */
#include "app/monkey_look.h"

#include "garage/Garage_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "vehicle/CarComponents.h"
#include "vehicle/DriveVehicle.h"
#include "vehicle/GameControl.h"

namespace app {
namespace {

using eng::Vector3;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// The next point on the way to the door handle: straight there from the
// door's side of the car; from elsewhere first a point just past the nearer
// end of the car on the door's side, so the walk goes round the car rather
// than into it.
Vector3 NextPoint(const Vector3& player, const eng::Transform& car, const Vector3& handle) {
  const Vector3 centre = Flat(car.position());
  Vector3 out = Flat(handle) - centre;
  const float reach = eng::Vec3::Magnitude(out);
  // A handle right over the car's centre gives no side to work with, and dividing by reach would
  // blow up.
  if (reach < 1e-3f) return handle;
  out = out / reach;
  const Vector3 along = eng::Vec3::Normalized(Flat(car.forward()));
  const Vector3 p = Flat(player) - centre;
  constexpr float kDoorSide = 0.6f, kPastTheEnd = 5.0f;
  // With the handle 1 m out, a player more than 0.6 m out on that side goes straight to it.
  if (eng::Vec3::Dot(p, out) > reach * kDoorSide) return handle;
  // With reach 1, a player level with or ahead of the centre is sent 5 m forward and 1.5 m out to
  // the door's side.
  const float end = eng::Vec3::Dot(p, along) >= 0 ? kPastTheEnd : -kPastTheEnd;
  return centre + along * end + out * (reach + 0.5f);
}

}  // namespace

MonkeyView LookAtTheWorld() {
  using P = MonkeyView::Player;
  MonkeyView view;
  const game::GameControl* hub = game::GameControl::manager.get();
  eng::GameObject* player = eng::GameObject::Find("Player");
  auto* drive = player ? player->GetComponent<game::DriveVehicle>() : nullptr;
  // The view is still Unknown here, which leaves the monkey's choice to chance.
  if (!hub || !drive) return view;
  if (eng::GameObject* g = eng::GameObject::Find("Garage_controller"))
    if (const auto* garage = g->GetComponent<game::Garage_controller>(); garage && garage->garage_active) {
      view.player = P::InTheGarage;
      return view;
    }
  if (drive->isGettingOnCar()) {
    const bool seated = drive->carStatus() == game::PlayerCarStatus::Sit && game::GameControl::driving;
    view.player = seated ? P::Driving : P::Busy;
    return view;
  }
  if (const eng::GameObject* getIn = hub->getInVehicle.get(); getIn && getIn->activeInHierarchy()) {
    view.player = P::AtTheDoor;
    return view;
  }
  view.player = P::Walking;
  eng::GameObject* car = hub->main_game_car.get();
  const auto* parts = car ? car->GetComponent<game::CarComponents>() : nullptr;
  const eng::Camera* camera = eng::Camera::main();
  // The aim stays zero, and for that WalkTowards presses no key.
  if (!parts || !parts->handleTrigger || !camera) return view;
  const Vector3 at = player->transform().position();
  const Vector3 to = NextPoint(at, car->transform(), parts->handleTrigger->position()) - at;
  const eng::Transform& eye = camera->transform();
  const Vector3 ahead = eng::Vec3::Normalized(Flat(eye.forward())), right = eng::Vec3::Normalized(Flat(eye.right()));
  // Both axes are flat, so the height difference in `to` drops out.
  view.aim = {eng::Vec3::Dot(to, right), eng::Vec3::Dot(to, ahead)};
  return view;
}

}  // namespace app
