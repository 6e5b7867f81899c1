#pragma once
// The physics engine system: owns the Bullet world, keeps it in step with
// the scene's bodies, colliders and wheels, and steps it once per fixed
// step: wheels, Bullet step, transforms written back, contact callbacks.
// Created on first use by the first body, collider or wheel that wakes.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/math/math.h"
#include "platform/physics/static_group.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btOverlapFilterCallback;

namespace eng {

class Rigidbody;
class Collider;
class WheelCollider;
class ContactTracker;
class WheelSolver;

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;
  void SceneUnloaded() override;

  // Brings pending registrations and moved objects into the Bullet world.
  void Sync();

  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderChanged(Collider* c);  // shape, trigger flag
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void BodyChanged(Rigidbody* rb);  // mass, kinematic, shape
  void AddWheel(WheelCollider* w);
  void RemoveWheel(WheelCollider* w);

  // The collider that owns a Bullet object (childIndex for a body's compound).
  Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;

  btDiscreteDynamicsWorld& bullet() { return *world_; }
  int64_t stepCount() const { return stepCount_; }

  // The running engine's world, or null when nothing physical exists yet.
  static PhysicsWorld* Find();
  static PhysicsWorld& Get();

 private:
  // Places c in rb's compound, or on its own or in a static group when null.
  void Place(Collider* c, Rigidbody* rb);
  void Unplace(Collider* c);
  void AddToGroup(Collider* c);
  void RemoveFromGroup(Collider* c);
  void BoundGroups();
  void RebuildBody(Rigidbody* rb);
  void ResolveWheels();
  void SyncPoses(float dt);
  void PrepareBodies(float dt);
  void WriteBack();
  void FollowBodies();
  void BalanceStillTree();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<ContactTracker> contacts_;
  std::unique_ptr<WheelSolver> wheelSolver_;

  std::vector<Rigidbody*> bodies_;          // in the world, by physicsId
  std::vector<Rigidbody*> wheeledBodies_;   // bodies with wheels, by physicsId
  std::vector<Collider*> staticObjects_;    // own objects without a body
  // Static colliders sharing one object per (object, surface); by id.
  std::vector<std::unique_ptr<physics_detail::StaticGroup>> groups_;
  std::map<physics_detail::StaticGroup::Key, physics_detail::StaticGroup*> groupOf_;
  std::vector<physics_detail::StaticGroup*> grownGroups_;  // children added since the last sync
  uint64_t lastGroupId_ = 0;
  std::vector<Collider*> followers_;        // own objects that follow a body
  std::vector<WheelCollider*> wheels_;      // registered, by physicsId
  std::vector<Collider*> dirtyColliders_;
  std::vector<Rigidbody*> dirtyBodies_;
  bool wheelsDirty_ = false;
  Vector3 gravity_{0, 0, 0};
  int64_t stepCount_ = 0;
  int balancedLeaves_ = 0;  // leaves of the broad phase's tree at rest when last rebuilt
};

}  // namespace eng
