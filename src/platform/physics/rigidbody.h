#pragma once
// A dynamic or kinematic body. Its shape is made of the colliders on its
// object and below it (trigger colliders excepted); it is built when the
// body wakes and rebuilt when its colliders change. Values set before the
// body wakes (inside a scene or template build) are kept and applied then.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math/math.h"

class btRigidBody;
class btCompoundShape;

namespace eng {

class Collider;
class WheelCollider;
class PhysicsWorld;
namespace physics_detail {
struct ObjectHandle;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  // Goes up whenever any body turns kinematic or dynamic: code that keeps a
  // conclusion about bodies' kinematic state can tell when to look again.
  static uint64_t kinematicSwitches();
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);

  // Read every step: the velocity loses drag·dt of itself per step.
  float drag = 0.0f;
  float angularDrag = 0.05f;

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // rad/s, world axes
  void SetAngularVelocity(const Vector3& w);

  // Local to the body's object; cheap to set every step with the same value.
  Vector3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const Vector3& local);
  Vector3 worldCenterOfMass() const;

  // Freezes rotation about the world axes.
  void SetFreezeRotation(bool x, bool y, bool z);

  void AddForce(const Vector3& f, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& f, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& f, const Vector3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& t, ForceMode mode = ForceMode::Force);
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Kinematic moves: the body reaches the pose in the next step and pushes
  // dynamic bodies on its way.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  // Creation order; breaks ties in every ordering the physics makes.
  uint64_t physicsId() const { return id_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class WheelCollider;
  friend class WheelSolver;
  friend class ContactTracker;

  // Mass, inertia and friction from the compound as it now stands.
  void ApplyShape();
  // Kinematic, gravity, sleeping and rotation freeze flags (after being added).
  void ApplyFlags();

  uint64_t id_;
  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  Vector3 centerOfMass_{0, 0, 0};
  Vector3 freezeFactor_{1, 1, 1};
  Vector3 pendingVelocity_{0, 0, 0};
  Vector3 pendingAngularVelocity_{0, 0, 0};

  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> shape_;
  std::unique_ptr<physics_detail::ObjectHandle> handle_;
  bool inWorld_ = false;
  bool activeBeforeStep_ = false;
  // Colliders in the compound, in child order (sorted by physicsId).
  std::vector<Collider*> parts_;
  std::vector<WheelCollider*> wheels_;
  // Pose written back after the last step: a different pose found before the
  // next step means game code moved the object (a teleport).
  Vector3 writtenPosition_{0, 0, 0};
  Quaternion writtenRotation_{1, 0, 0, 0};
  // A kinematic body's placing: the transform's stamp it was last placed
  // from, and whether the placing before was from the same one. Whatever
  // sets the body's pose or velocities otherwise forgets it.
  static constexpr uint64_t kNotPlaced = ~0ull;
  uint64_t placedStamp_ = kNotPlaced;
  bool placedStill_ = false;
  void ForgetPlacing() { placedStamp_ = kNotPlaced; }
  // Velocity before the last solver step (impact speeds of new contacts).
  Vector3 preStepVelocity_{0, 0, 0};
  Vector3 preStepAngularVelocity_{0, 0, 0};
};

}  // namespace eng
