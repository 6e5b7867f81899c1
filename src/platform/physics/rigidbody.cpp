/*
 * Drives a btRigidBody whose shape is a compound with one child per collider, in the order of
 * parts_, and whose frame sits at the centre of mass, not at the object's origin. Before Awake the
 * setters only store values; Awake uses the mass, centre and velocities, and ApplyShape and
 * ApplyFlags carry over the rest. Afterwards the setters write through to Bullet. Enabling and
 * disabling moves the body in and out of the PhysicsWorld, which must let go of it before it is
 * freed.
 */
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/colliders.h"
#include "platform/physics/object_handle.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_ids.h"
#include "platform/physics/physics_world.h"

namespace eng {
namespace {

using physics_detail::ToBt;
using physics_detail::ToGlm;

// Stands in for the shape of a body without colliders (it touches nothing).
btCollisionShape& Placeholder() {
  // One sphere is shared by all bodies without colliders; a compound keeps only a pointer to it,
  // so it has to be static.
  static btSphereShape sphere(0.05f);
  return sphere;
}

// Below these speeds for two seconds a body falls asleep and costs nothing.
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s

}  // namespace

Rigidbody::Rigidbody() : id_(physics_detail::NextId()) {}

// Find rather than Get, so that tearing down never creates a world.
Rigidbody::~Rigidbody() {
  if (inWorld_)
    if (auto* w = PhysicsWorld::Find()) w->RemoveBody(this);
}

void Rigidbody::Awake() {
  // The first argument asks for a tree over the children, which ray tests use to skip parts.
  shape_ = std::make_unique<btCompoundShape>(true, 0);
  handle_ = std::make_unique<physics_detail::ObjectHandle>();
  *handle_ = {this, nullptr, &gameObject(), false, &parts_};
  // No motion state is given, so the pose is set and read directly on the body.
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape_.get());
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  body_ = std::make_unique<btRigidBody>(info);
  // Queries get from a Bullet object back to this body and its colliders through the handle, so it
  // must live as long as body_.
  body_->setUserPointer(handle_.get());
  const Transform& t = transform();
  // With the object at (0, 1, 0), unrotated and unscaled, and a centre of (0, -0.3, 0), the body's
  // origin lands at (0, 0.7, 0).
  body_->setWorldTransform(ToBt(t.TransformPoint(centerOfMass_), t.rotation()));
  body_->setLinearVelocity(ToBt(pendingVelocity_));
  body_->setAngularVelocity(ToBt(pendingAngularVelocity_));
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
  if (auto* w = PhysicsWorld::Find()) w->RemoveBody(this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

// Recomputes mass and inertia from the current children. A kinematic body gets zero for both,
// which Bullet reads as immovable by forces. Without colliders the inertia is made up: 1200 kg
// gives 200 on each axis.
void Rigidbody::ApplyShape() {
  btCompoundShape& s = *shape_;
  if (s.getNumChildShapes() == 0) s.addChildShape(btTransform::getIdentity(), &Placeholder());
  btVector3 inertia(0, 0, 0);
  if (!kinematic_) {
    if (parts_.empty())
      inertia = btVector3(1, 1, 1) * (mass_ / 6.0f);  // a 1 m cube
    else
      s.calculateLocalInertia(mass_, inertia);
  }
  body_->setMassProps(kinematic_ ? 0.0f : mass_, inertia);
  // The world-space tensor is derived from the local one and would otherwise keep its old value
  // until the next update.
  body_->updateInertiaTensor();
  // Bullet has one friction and one restitution per body, so the first collider's values stand for
  // all of them.
  if (!parts_.empty()) {
    body_->setFriction(parts_.front()->friction);
    body_->setRestitution(parts_.front()->bounciness);
  }
}

void Rigidbody::ApplyFlags() {
  // Clears just the two flags decided here and leaves the others as they are.
  int flags = body_->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (parts_.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body_->setCollisionFlags(flags);
  // Without this flag the Bullet world would put its own gravity on the body when it is added.
  body_->setFlags(useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
  body_->setGravity(useGravity_ && !kinematic_ ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
  body_->setAngularFactor(ToBt(freezeFactor_));
  // A kinematic body must not fall asleep. Leaving that state takes the forced call, because
  // Bullet's plain setter refuses to change DISABLE_DEACTIVATION.
  if (kinematic_)
    body_->forceActivationState(DISABLE_DEACTIVATION);
  else if (body_->getActivationState() == DISABLE_DEACTIVATION)
    body_->forceActivationState(ACTIVE_TAG);
}

void Rigidbody::SetMass(float mass) {
  // Bullet takes a mass of 0 as static, so a request for 0 becomes 0.0001.
  mass_ = std::max(mass, 1e-4f);
  if (!body_) return;
  // Shape first: setGravity turns the acceleration into a force using the mass at that moment.
  ApplyShape();
  ApplyFlags();
}

namespace {
// Counts real switches over all bodies together; setting the same value again does not count.
uint64_t g_kinematicSwitches = 0;
}  // namespace

uint64_t Rigidbody::kinematicSwitches() { return g_kinematicSwitches; }

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  ++g_kinematicSwitches;
  ForgetPlacing();
  if (!body_) return;
  ApplyShape();
  ApplyFlags();
  if (!kinematic) body_->activate(true);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (body_) ApplyFlags();
}

Vector3 Rigidbody::velocity() const {
  return body_ ? ToGlm(body_->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!body_) {
    pendingVelocity_ = v;
    return;
  }
  body_->setLinearVelocity(ToBt(v));
  // Setting zero does not wake a sleeping body.
  if (v != Vec3::zero) body_->activate();
  ForgetPlacing();
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!body_) {
    pendingAngularVelocity_ = w;
    return;
  }
  body_->setAngularVelocity(ToBt(w));
  if (w != Vec3::zero) body_->activate();
  ForgetPlacing();
}

// Moving the centre from (0, 0, 0) to (0, -0.5, 0) raises each child by 0.5 within the compound
// and lowers the body's frame by 0.5 along its own axes, so the two cancel.
void Rigidbody::SetCenterOfMass(const Vector3& local) {
  if (local == centerOfMass_) return;
  const Vector3 shift = local - centerOfMass_;
  centerOfMass_ = local;
  if (!body_) return;
  // Move the body's frame to the new centre and the shapes the other way,
  // so the object stays where it is.
  btCompoundShape& s = *shape_;
  for (int i = 0; i < static_cast<int>(parts_.size()); ++i) {
    btTransform child = s.getChildTransform(i);
    child.setOrigin(child.getOrigin() - ToBt(shift));
    // The last argument recomputes the compound's bounds, needed only once, after the last child.
    s.updateChildTransform(i, child, i + 1 == static_cast<int>(parts_.size()));
  }
  btTransform t = body_->getWorldTransform();
  t.setOrigin(t.getOrigin() + t.getBasis() * ToBt(shift));
  body_->setCenterOfMassTransform(t);
  // For a kinematic body the call above leaves the old pose here, and the shift would then look
  // like motion.
  body_->setInterpolationWorldTransform(t);
  ForgetPlacing();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  return body_ ? ToGlm(body_->getWorldTransform().getOrigin())
               : transform().TransformPoint(centerOfMass_);
}

// A factor of 0 cancels turning about that axis; Bullet applies it along world axes.
void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
  freezeFactor_ = {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f};
  if (body_) ApplyFlags();
}

// Acting at the centre of mass gives a zero lever arm, so no torque arises.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  AddForceAtPosition(f, worldCenterOfMass(), mode);
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) {
  AddForce(transform().rotation() * f, mode);
}

// Forces build up until the next step, while impulses change the velocity at once. The
// mass-independent modes scale by mass first: 2 m/s² on 1200 kg is applied as 2400 N. Before
// Awake, or on a kinematic body, the call is dropped.
void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& worldPoint, ForceMode mode) {
  if (!body_ || kinematic_ || f == Vec3::zero) return;
  const btVector3 rel = ToBt(worldPoint) - body_->getWorldTransform().getOrigin();
  switch (mode) {
    case ForceMode::Force: body_->applyForce(ToBt(f), rel); break;
    case ForceMode::Acceleration: body_->applyForce(ToBt(f * mass_), rel); break;
    case ForceMode::Impulse: body_->applyImpulse(ToBt(f), rel); break;
    case ForceMode::VelocityChange: body_->applyImpulse(ToBt(f * mass_), rel); break;
  }
  body_->activate();
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  if (!body_ || kinematic_ || t == Vec3::zero) return;
  const btVector3 torque = ToBt(t);
  // Acceleration and velocity-change modes ignore the inertia: scale by it.
  const btMatrix3x3 inertia = body_->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(torque); break;
    case ForceMode::Acceleration: body_->applyTorque(inertia * torque); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(torque); break;
    case ForceMode::VelocityChange: body_->applyTorqueImpulse(inertia * torque); break;
  }
  body_->activate();
}

// Adds the spin's share, w x r, to the linear velocity: spin (0, 2, 0) at offset (1, 0, 0) adds
// (0, 0, -2). Despite its name, Bullet's function takes the offset in world axes.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  if (!body_) return pendingVelocity_ + glm::cross(pendingAngularVelocity_, worldPoint - worldCenterOfMass());
  return ToGlm(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getWorldTransform().getOrigin()));
}

// Only the transform is written here; the body itself is not touched.
void Rigidbody::MovePosition(const Vector3& position) { transform().SetPosition(position); }

void Rigidbody::MoveRotation(const Quaternion& rotation) { transform().SetRotation(rotation); }

bool Rigidbody::IsSleeping() const { return body_ && inWorld_ && !body_->isActive(); }

void Rigidbody::WakeUp() {
  // True forces the wake-up even for a kinematic body, which activate would otherwise skip.
  if (body_) body_->activate(true);
}

void Rigidbody::Sleep() {
  if (!body_ || kinematic_) return;
  // Velocities are cleared first, or the body would resume its old motion on waking.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->forceActivationState(ISLAND_SLEEPING);
}

}  // namespace eng
