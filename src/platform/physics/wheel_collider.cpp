/*
 * Enters the wheel in the physics world while enabled, and turns the spin, compression and ground
 * hit last stored by WheelSolver into values for callers.
 */
#include "platform/physics/wheel_collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_ids.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng {

WheelCollider::WheelCollider() : id_(physics_detail::NextId()) {}

WheelCollider::~WheelCollider() {
  if (registered_)
    if (auto* w = PhysicsWorld::Find()) w->RemoveWheel(this);
}

void WheelCollider::OnEnable() { PhysicsWorld::Get().AddWheel(this); }

void WheelCollider::OnDisable() {
  // Without this, GetGroundHit would go on handing out the last hit, as hit_ is not cleared.
  grounded_ = false;
  if (auto* w = PhysicsWorld::Find()) w->RemoveWheel(this);
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2.0f * Mathf::PI); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& pos, Quaternion& rot) const {
  const Transform& t = transform();
  // Hangs by the unused travel: 0.3 m of suspension compressed by 0.1 puts the centre 0.2 below
  // the top.
  pos = t.TransformPoint(center) - t.up() * (suspensionDistance - compression_);
  // Spin applies first, about the axle, then steer turns that axle.
  rot = t.rotation() * Quat::AngleAxis(steerAngle, Vec3::up) * Quat::AngleAxis(spinAngle_, Vec3::right);
}

float WheelCollider::suspensionCompression() const {
  // A wheel without travel reads 0, even when grounded.
  return suspensionDistance > 0 ? compression_ / suspensionDistance : 0.0f;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
  return body_ ? body_ : GetComponentInParent<Rigidbody>();
}

}  // namespace eng
