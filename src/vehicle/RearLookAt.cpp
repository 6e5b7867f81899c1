#include "vehicle/RearLookAt.h"

#include "platform/core/transform.h"

namespace game {

void RearLookAt::Update() {
  if (!target) return;
  eng::Transform& self = transform();
  const eng::Vector3 along = self.localPosition() - target->localPosition() + position;
  // No direction to look along when the two coincide: keep the last orientation.
  if (eng::Vec3::SqrMagnitude(along) < 1e-12f) return;
  self.SetLocalRotation(eng::Quat::LookRotation(along));
}

}  // namespace game
