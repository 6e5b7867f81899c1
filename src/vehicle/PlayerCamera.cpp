#include "vehicle/PlayerCamera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/input/cursor.h"
#include "platform/core/input/input.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/GameControl.h"
#include "vehicle/line_of_sight.h"

namespace game {

using eng::Mathf::Clamp;
using eng::Mathf::SmoothDamp;
using eng::Vector3;

constexpr float kSurfaceGap = 0.1f;  // the least room between the camera and what stops its view

void PlayerCamera::Start() {
  eng::Cursor::visible = visibleMouseCursor;
  const Vector3 e = transform().eulerAngles();
  x = e.y;
  // Euler angles come in 0 … 360; a camera looking slightly up (350) must
  // start at −10, not be clamped to the downward limit.
  y = eng::Mathf::DeltaAngle(0, e.x);
}

float PlayerCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Clamp(angle, min, max);
}

float PlayerCamera::CameraMotion(float speed, float angle) {
  return eng::Mathf::PingPong(static_cast<float>(eng::Time::timeSinceLevelLoad) * speed, angle) -
         angle / 2;
}

void PlayerCamera::ReadDrag(float dt) {
  const GameControl* hub = GameControl::manager;
  if (!hub) return;
  float ax, ay;
  if (hub->controlMode == ControlMode::touch) {
    ax = eng::Input::GetAxis("Camera X");
    ay = eng::Input::GetAxis("Camera Y");
  } else if (hub->controlMode == ControlMode::simple) {
    ax = eng::Input::GetAxis("Mouse X");
    ay = eng::Input::GetAxis("Mouse Y");
  } else {
    return;
  }
  x += ax * xSpeed * 0.02f;
  y -= ay * ySpeed * 0.02f;
  xSmooth2 = SmoothDamp(xSmooth2, ax / 5, xSmooth2Velocity, 0.1f, dt);
  ySmooth2 = SmoothDamp(ySmooth2, ay / 5, ySmooth2Velocity, 0.1f, dt);
}

void PlayerCamera::LateUpdate() {
  if (!target) return;
  const float dt = eng::Time::deltaTime;
  ReadDrag(dt);
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  // Looking up (negative pitch) brings the camera closer, 1 m per 30 degrees.
  distance = SmoothDamp(distance, cameraDistance + Clamp(y / 30, -100.0f, 0.0f), distanceVelocity,
                        0.2f, dt);

  const eng::Rigidbody* body = target->GetComponent<eng::Rigidbody>();
  const float v = body ? eng::Vec3::Magnitude(body->velocity()) : 0.0f;
  xSmooth = SmoothDamp(xSmooth, x + CameraMotion(2, 1) * v, xVelocity, smoothTime, dt);
  ySmooth = SmoothDamp(ySmooth, y + CameraMotion(2, 0.5f) * v, yVelocity, smoothTime, dt);
  zSmooth = SmoothDamp(zSmooth, CameraMotion(1, 0.5f) * v, zVelocity, smoothTime, dt);

  eng::Transform& cam = transform();
  const Vector3 side = cam.TransformDirection(eng::Vec3::right) * Clamp(xSmooth2, -0.4f, 0.4f);
  const Vector3 wanted = side + Vector3(0, targetOffset.y - Clamp(ySmooth2, -0.2f, 0.2f), 0);
  targetPos = eng::Vec3::SmoothDamp(targetPos, wanted, posVelocity, smoothRotate, dt);

  const Vector3 lookPoint = targetPos + target->position();
  rotation = eng::Quat::Euler(ySmooth, xSmooth, zSmooth);
  LineOfSight level;
  const float need = LiftNeeded(lookPoint, level);
  if (need >= lift) {
    lift = need;  // rise at once: the camera must not wait against the obstacle
    liftVelocity = 0;
  } else {
    lift = SmoothDamp(lift, need, liftVelocity, liftEase, dt);
  }
  rotation = eng::Quat::Euler(ySmooth + lift, xSmooth, zSmooth);
  const Vector3 back = rotation * eng::Vec3::back;
  const LineOfSight sight = lift == 0 ? level : SightAlong(lookPoint, back, distance, lineOfSightMask);
  Vector3 at = lookPoint + rotation * Vector3(targetOffset.x, 0, 0.1f) + back * sight.free;
  // The camera sits 0.1 m ahead of what stopped the view; along a ray that
  // grazes a surface (a car's flank) that would leave it touching, so it
  // also keeps 0.1 m off the surface itself.
  const float off = eng::Vec3::Dot(at - (lookPoint + back * sight.free), sight.normal);
  if (off < kSurfaceGap) at += sight.normal * (kSurfaceGap - off);
  cam.SetRotation(rotation);
  cam.SetPosition(at);
}

float PlayerCamera::LiftNeeded(const Vector3& lookPoint, LineOfSight& level) const {
  constexpr float kStep = 5;  // degrees between the pitches tried
  level = SightAlong(lookPoint, rotation * eng::Vec3::back, distance, lineOfSightMask);
  if (level.free >= std::min(nearestOrbit, distance)) return 0;
  // The least lift with the whole orbit clear, else the least with room
  // enough, else the one with the most room.
  float roomy = -1, best = 0, bestFree = level.free;
  for (float up = kStep; ySmooth + up <= std::max(yMaxLimit, ySmooth); up += kStep) {
    const Vector3 back = eng::Quat::Euler(ySmooth + up, xSmooth, zSmooth) * eng::Vec3::back;
    const float free = AdjustLineOfSight(lookPoint, back);
    if (free >= distance) return up;
    if (roomy < 0 && free >= nearestOrbit) roomy = up;
    if (free > bestFree) {
      best = up;
      bestFree = free;
    }
  }
  return roomy >= 0 ? roomy : best;
}

float PlayerCamera::AdjustLineOfSight(const Vector3& from, const Vector3& direction) const {
  return FreeDistance(from, direction, distance, lineOfSightMask);
}

}  // namespace game
