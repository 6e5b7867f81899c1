#pragma once
// Bullet's dynamics world with two of its per-step passes over every object
// narrowed to the objects that can be awake: the rigid bodies and the
// objects that follow them. Static objects (the city's groups, triggers and
// meshes) are put to sleep when placed and Bullet never wakes them, yet its
// own passes look at each of them every step. The narrowed passes visit the
// same objects in the same order, so the simulation is unchanged.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace eng::physics_detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override;
  void addCollisionObject(btCollisionObject* o, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* o) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  // The objects that may be awake, in the world's order; made again after
  // an object enters or leaves (which is when that order changes).
  const std::vector<btCollisionObject*>& Wakeable();

  std::vector<btCollisionObject*> wakeable_;
  bool stale_ = true;
};

}  // namespace eng::physics_detail
