/*
 * Places the camera once a frame from a single index: 0 runs the smoothed chase, k follows fixed
 * view k. The index is checked first, since it is then used to pick from the list of views.
 */
#include "vehicle/VehicleCamera.h"

#include "platform/core/input/input.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "vehicle/line_of_sight.h"

namespace game {

using eng::Vector3;

void VehicleCamera::NextView() {
  ++Switch;
  if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void VehicleCamera::LateUpdate() {
  // A car with fewer fixed views than the current index may have been handed over.
  if (Switch > static_cast<int>(cameraSwitchView.size()) || Switch < 0) Switch = 0;
  if (eng::Input::GetKeyDown(eng::KeyCode::C)) NextView();

  if (Switch == 0) {
    if (target) FollowChase();
  } else if (eng::Transform* view = cameraSwitchView[Switch - 1]) {
    FollowFixedView(*view);
  }
  // Set each frame, so the glass returns however the index was changed.
  if (car_front_glass) car_front_glass->SetActive(Switch != 1);
}

void VehicleCamera::FollowChase() {
  eng::Transform& cam = transform();
  const float dt = eng::Time::deltaTime;
  const Vector3 own = cam.eulerAngles();
  const Vector3 wanted = target->eulerAngles();
  // The velocity members carry the smoothing from frame to frame. Roll is fixed at 0 below, so the
  // horizon stays level.
  const float pitch = eng::Mathf::SmoothDampAngle(own.x, wanted.x + Angle, xVelocity, smooth, dt);
  const float yaw = eng::Mathf::SmoothDampAngle(own.y, wanted.y, yVelocity, smooth, dt);
  cam.SetEulerAngles({pitch, yaw, 0});

  // Needs the angles set above: the camera backs away from the look point along its new direction.
  const Vector3 back = cam.rotation() * eng::Vec3::back;
  const Vector3 lookPoint = target->position() + Vector3(0, height, 0);
  cam.SetPosition(lookPoint + back * AdjustLineOfSight(lookPoint, back));
}

void VehicleCamera::FollowFixedView(const eng::Transform& view) {
  eng::Transform& cam = transform();
  cam.SetPosition(view.position());
  // At 0.02 s a frame this turns a tenth of the remaining way; the position is not eased.
  cam.SetRotation(eng::Quat::Slerp(cam.rotation(), view.rotation(), 5 * eng::Time::deltaTime));
}

float VehicleCamera::AdjustLineOfSight(const Vector3& from, const Vector3& direction) const {
  return FreeDistance(from, direction, distance, lineOfSightMask);
}

}  // namespace game
