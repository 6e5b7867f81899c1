#include "platform/physics/wheel_solver.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/ray_collector.h"
#include "platform/physics/ray_walk.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace eng {
namespace {

using physics_detail::QueryFilter;
using physics_detail::RayCollector;
using physics_detail::RayWalk;
using physics_detail::ToBt;
using physics_detail::ToGlm;

constexpr int kIterations = 4;
// Fraction of the sinking past full compression undone per step.
constexpr float kBumpStopBias = 0.2f;

float Inertia(const WheelCollider& w) {
  return std::max(0.5f * w.mass * w.radius * w.radius, 1e-3f);
}

btVector3 RelativeVelocity(const btRigidBody& body, const btVector3& rel, const btRigidBody* ground,
                           const btVector3& groundRel) {
  btVector3 v = body.getVelocityInLocalPoint(rel);
  if (ground) v -= ground->getVelocityInLocalPoint(groundRel);
  return v;
}

// Inverse effective mass along dir at points given relative to the bodies'
// centres of mass (Bullet's helper wants world points).
float Denominator(const btRigidBody& body, const btVector3& rel, const btVector3& dir,
                  const btRigidBody* ground, const btVector3& groundRel) {
  float k = body.computeImpulseDenominator(body.getCenterOfMassPosition() + rel, dir);
  if (ground) k += ground->computeImpulseDenominator(ground->getCenterOfMassPosition() + groundRel, dir);
  return k;
}

void ApplyImpulse(btRigidBody& body, const btVector3& rel, btRigidBody* ground,
                  const btVector3& groundRel, const btVector3& impulse) {
  body.applyImpulse(impulse, rel);
  if (ground) {
    ground->applyImpulse(-impulse, groundRel);
    ground->activate();
  }
}

}  // namespace

void WheelSolver::StepBody(Rigidbody& rb, PhysicsWorld& world, float dt) {
  btRigidBody& body = *rb.body_;
  if (rb.isKinematic()) return;
  auto& wheels = rb.wheels_;
  if (!body.isActive()) {
    // A parked car sleeps until a wheel drives it.
    bool driven = false;
    for (WheelCollider* w : wheels) driven |= w->motorTorque != 0;
    if (!driven) return;
    body.activate(true);
  }
  if (contacts_.size() < wheels.size()) contacts_.resize(wheels.size());
  const float sprungMass = rb.mass() / static_cast<float>(wheels.size());
  // One walk of the broad phase finds what the car's wheel rays may meet.
  btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
  int layers = 0;
  for (size_t i = 0; i < wheels.size(); ++i) {
    const Ray& ray = contacts_[i].ray = RayOf(*wheels[i]);
    for (const btVector3& p : {ToBt(ray.top), ToBt(ray.bottom)}) {
      min.setMin(p);
      max.setMax(p);
    }
    layers |= wheels[i]->layerMask;
  }
  candidates_.Collect(world.bullet(), min, max, QueryFilter{world, layers, false, &rb});
  for (size_t i = 0; i < wheels.size(); ++i) Sense(*wheels[i], contacts_[i], body, world, rb, sprungMass, dt);

  // Solve against the velocity this step's gravity and forces will give.
  const btVector3 dv = (body.getGravity() + body.getTotalForce() * body.getInvMass()) * dt;
  const btVector3 dw = body.getInvInertiaTensorWorld() * body.getTotalTorque() * dt * body.getAngularFactor();
  body.setLinearVelocity(body.getLinearVelocity() + dv);
  body.setAngularVelocity(body.getAngularVelocity() + dw);
  for (int pass = 0; pass < kIterations; ++pass)
    for (size_t i = 0; i < wheels.size(); ++i) Solve(*wheels[i], contacts_[i], body);
  body.setLinearVelocity(body.getLinearVelocity() - dv);
  body.setAngularVelocity(body.getAngularVelocity() - dw);

  for (WheelCollider* w : wheels)
    w->spinAngle_ = Mathf::Repeat(w->spinAngle_ + w->angularVelocity_ * dt * Mathf::Rad2Deg, 360.0f);
}

WheelSolver::Ray WheelSolver::RayOf(const WheelCollider& w) {
  const Transform& t = w.transform();
  const Vector3 up = t.up(), top = t.TransformPoint(w.center);
  return {top, top - up * (std::max(w.suspensionDistance, 0.0f) + w.radius), up};
}

void WheelSolver::Sense(WheelCollider& w, Contact& c, btRigidBody& body, PhysicsWorld& world,
                        const Rigidbody& rb, float sprungMass, float dt) {
  const float inertia = Inertia(w);
  // The motor and the wheel's own damping turn it before the tyre acts.
  w.angularVelocity_ += (w.motorTorque - w.wheelDampingRate * w.angularVelocity_) * dt / inertia;
  c.accForward = c.accSide = c.accBrake = 0;
  c.limitBrake = std::max(w.brakeTorque, 0.0f) * dt;

  const Transform& t = w.transform();
  const Ray& r = c.ray;
  const Vector3 up = r.up, top = r.top;
  const float travel = std::max(w.suspensionDistance, 0.0f);
  const float reach = travel + w.radius;
  QueryFilter filter{world, w.layerMask, false, &rb};
  RayCollector ray(filter, top, r.bottom, nullptr);
  RayWalk(world.bullet(), ray).CastAmong(candidates_);
  c.grounded = w.grounded_ = ray.hasHit();
  if (!c.grounded) {
    w.compression_ = 0;
    return;
  }
  const RaycastHit& hit = ray.nearest;
  const float sunk = reach - hit.distance;  // compression the hit asks for
  w.compression_ = std::clamp(sunk, 0.0f, travel);

  const btVector3 com = body.getWorldTransform().getOrigin();
  const btVector3 n = ToBt(hit.normal);
  const btVector3 point = ToBt(hit.point + up * w.forceAppPointDistance);
  c.rel = point - com;
  c.normal = n;
  c.ground = nullptr;
  if (Rigidbody* g = hit.collider->attachedRigidbody(); g && g->body_ && g->inWorld_) {
    c.ground = g->body_.get();
    c.groundRel = point - c.ground->getWorldTransform().getOrigin();
  }

  // Suspension: preloaded by the wheel's share of the weight, so that the
  // body rests at the target position whatever the spring rate.
  const JointSpring& sp = w.suspensionSpring;
  const float approach = -RelativeVelocity(body, c.rel, c.ground, c.groundRel).dot(n);
  float force = sprungMass * body.getGravity().length() +
                sp.spring * (w.compression_ - sp.targetPosition * travel) + sp.damper * approach;
  force = std::max(force, 0.0f);
  ApplyImpulse(body, c.rel, c.ground, c.groundRel, n * (force * dt));
  if (sunk >= travel) {
    // No travel left: the wheel stops the body like a contact.
    const float bias = kBumpStopBias * (sunk - travel) / dt;
    const float vn = RelativeVelocity(body, c.rel, c.ground, c.groundRel).dot(n);
    if (vn < bias) {
      const float impulse = (bias - vn) / Denominator(body, c.rel, n, c.ground, c.groundRel);
      ApplyImpulse(body, c.rel, c.ground, c.groundRel, n * impulse);
      force += impulse / dt;
    }
  }

  // Tyre frame: forward along the steered wheel, flattened onto the ground.
  const Vector3 heading = t.rotation() * (Quat::AngleAxis(w.steerAngle, Vec3::up) * Vec3::forward);
  btVector3 f = ToBt(heading);
  f -= n * f.dot(n);
  f = f.fuzzyZero() ? n.cross(btVector3(1, 0, 0)).normalized() : f.normalized();
  c.forward = f;
  c.side = n.cross(f);

  const btVector3 v = RelativeVelocity(body, c.rel, c.ground, c.groundRel);
  const float forwardSlip = v.dot(f) - w.angularVelocity_ * w.radius;
  const float sideSlip = v.dot(c.side);
  const WheelFrictionCurve& fc = w.forwardFriction;
  const WheelFrictionCurve& sc = w.sidewaysFriction;
  const float muForward = fc.Evaluate(std::max(std::fabs(forwardSlip), fc.extremumSlip)) * fc.stiffness;
  const float muSide = sc.Evaluate(std::max(std::fabs(sideSlip), sc.extremumSlip)) * sc.stiffness;
  c.limitForward = std::max(muForward, 0.0f) * force * dt;
  c.limitSide = std::max(muSide, 0.0f) * force * dt;
  c.kForward = Denominator(body, c.rel, f, c.ground, c.groundRel);
  c.kSide = Denominator(body, c.rel, c.side, c.ground, c.groundRel);

  w.hit_.point = hit.point;
  w.hit_.normal = hit.normal;
  w.hit_.forwardDir = ToGlm(f);
  w.hit_.sidewaysDir = ToGlm(c.side);
  w.hit_.force = force;
  w.hit_.forwardSlip = forwardSlip;
  w.hit_.sidewaysSlip = sideSlip;
  w.hit_.collider = hit.collider;
}

void WheelSolver::Solve(WheelCollider& w, Contact& c, btRigidBody& body) {
  const float inertia = Inertia(w);
  const float r = w.radius;
  float tyre = 0, brake = 0;  // impulses of this pass
  if (c.grounded) {
    const float v = RelativeVelocity(body, c.rel, c.ground, c.groundRel).dot(c.forward);
    // First as if the brake held the wheel still: the tyre stops the patch
    // (up to its limit) and the brake takes the tyre's torque.
    tyre = std::clamp(c.accForward - v / c.kForward, -c.limitForward, c.limitForward) - c.accForward;
    brake = -w.angularVelocity_ * inertia + tyre * r;
    if (std::fabs(c.accBrake + brake) > c.limitBrake) {
      // The brake slips: it gives its limit and the tyre meets a turning wheel.
      brake = std::clamp(c.accBrake + brake, -c.limitBrake, c.limitBrake) - c.accBrake;
      const float spin = w.angularVelocity_ + brake / inertia;
      const float k = c.kForward + r * r / inertia;
      tyre = std::clamp(c.accForward - (v - spin * r) / k, -c.limitForward, c.limitForward) -
             c.accForward;
    }
    ApplyImpulse(body, c.rel, c.ground, c.groundRel, c.forward * tyre);

    // Across the tyre.
    const float across = RelativeVelocity(body, c.rel, c.ground, c.groundRel).dot(c.side);
    const float old = c.accSide;
    c.accSide = std::clamp(old - across / c.kSide, -c.limitSide, c.limitSide);
    ApplyImpulse(body, c.rel, c.ground, c.groundRel, c.side * (c.accSide - old));
  } else {
    brake = std::clamp(c.accBrake - w.angularVelocity_ * inertia, -c.limitBrake, c.limitBrake) -
            c.accBrake;
  }
  c.accForward += tyre;
  c.accBrake += brake;
  w.angularVelocity_ += (brake - tyre * r) / inertia;
}

}  // namespace eng
