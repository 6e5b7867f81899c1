/*
 * Moves in LateUpdate, after the target's own Update, and flattens its heading so the camera stays
 * level behind it on slopes.
 */
#include "content/test_track/follow_camera.h"

namespace content {

void FollowCamera::LateUpdate() {
  if (!target) return;
  const eng::Vector3 back = eng::Vec3::Normalized(eng::Vec3::ProjectOnPlane(target->forward(), eng::Vec3::up));
  transform().SetPosition(target->position() - back * distance + eng::Vec3::up * height);
  transform().LookAt(target->position() + eng::Vec3::up);
}

}  // namespace content
