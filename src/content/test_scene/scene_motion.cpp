/*
 * Moves the camera and spinning shapes from the engine's frame callbacks: the orbit is computed
 * afresh from scene time, while the spin adds a step to the current rotation.
 */
#include "content/test_scene/scene_motion.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace content {

using namespace eng;

void OrbitCamera::LateUpdate() {
  const float a = (startDegrees + degreesPerSecond * float(Time::timeSinceLevelLoad)) * Mathf::Deg2Rad;
  const Vector3 p = centre + Vector3{std::sin(a) * radius, height, -std::cos(a) * radius};
  transform().SetPosition(p);
  transform().SetRotation(Quat::LookRotation(centre - p));
}

void Spinner::Update() {
  transform().SetTurnsOnTheSpot(degreesPerSecond.x == 0 && degreesPerSecond.z == 0);  // about its own up axis alone
  // Multiplying on the right turns about the object's own axes.
  transform().SetRotation(transform().rotation() * Quat::Euler(degreesPerSecond * Time::deltaTime));
}

}  // namespace content
