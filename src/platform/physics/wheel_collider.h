#pragma once
// A ray-cast wheel that drives its Rigidbody: suspension spring and damper
// along the wheel's local down axis, a spinning wheel driven by motor and
// brake torque, and tyre friction solved at the velocity level each step.
// It sits on a child object of the body; the suspension runs from the
// object's position (+ center) down by suspensionDistance.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/physics/collision.h"

namespace eng {

class Rigidbody;
class Collider;
class PhysicsWorld;

// Friction coefficient by slip (sliding speed of the contact patch, m/s):
// a rise from (0, 0) to the extremum, then a smooth run to the asymptote,
// flat after it; zero slope at the extremum and at the asymptote. The value
// is multiplied by stiffness and by the wheel's load.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f, extremumValue = 1.0f, asymptoteSlip = 0.8f, asymptoteValue = 0.5f,
        stiffness = 1.0f;
  float Evaluate(float slip) const;  // without stiffness; even in slip
};

struct JointSpring {
  float spring = 35000.0f, damper = 4500.0f;
  float targetPosition = 0.5f;  // rest point: 0 fully extended, 1 fully compressed
};

struct WheelHit {
  Vector3 point{0, 0, 0}, normal{0, 0, 0}, forwardDir{0, 0, 0}, sidewaysDir{0, 0, 0};
  float force = 0;         // suspension force, N
  float forwardSlip = 0;   // ground speed minus wheel surface speed along forwardDir, m/s
  float sidewaysSlip = 0;  // sliding speed along sidewaysDir, m/s
  Collider* collider = nullptr;
};

class WheelCollider : public Component {
 public:
  WheelCollider();
  ~WheelCollider() override;

  float radius = 0.5f, mass = 20.0f, suspensionDistance = 0.3f, wheelDampingRate = 0.25f,
        forceAppPointDistance = 0.0f;
  Vector3 center{0, 0, 0};
  JointSpring suspensionSpring;
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque = 0, brakeTorque = 0, steerAngle = 0;  // N·m, N·m, degrees (+ = right)
  int layerMask = LayerMask::All;                          // what the wheel touches

  float rpm() const;
  bool isGrounded() const { return grounded_; }
  bool GetGroundHit(WheelHit& hit) const;
  // Wheel centre, and its orientation with steer and spin.
  void GetWorldPose(Vector3& pos, Quaternion& rot) const;
  float suspensionCompression() const;  // 0 hanging .. 1 fully compressed
  Rigidbody* attachedRigidbody() const;

  uint64_t physicsId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class WheelSolver;

  uint64_t id_;
  bool registered_ = false;
  Rigidbody* body_ = nullptr;
  float angularVelocity_ = 0;  // spin, rad/s (+ rolls forward)
  float spinAngle_ = 0;        // degrees
  float compression_ = 0;      // metres, 0 .. suspensionDistance
  bool grounded_ = false;
  WheelHit hit_;
};

}  // namespace eng
