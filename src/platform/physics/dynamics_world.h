#pragma once
// Bullet's dynamics world with its per-step passes over every object (the
// bounds, the kinematic poses and the island search) narrowed to the
// objects that can be awake: the rigid bodies and the
// objects that follow them. Static objects (the city's groups, triggers and
// meshes) are put to sleep when placed and Bullet never wakes them, yet its
// own passes look at each of them every step. The narrowed passes visit the
// same objects in the same order, so the simulation is unchanged.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace eng::physics_detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config);

  void updateAabbs() override;
  void addCollisionObject(btCollisionObject* o, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* o) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  class Islands;

  // The objects that may be awake, in the world's order; made again after
  // an object enters or leaves (which is when that order changes).
  const std::vector<btCollisionObject*>& Wakeable();
  void Changed();

  std::vector<btCollisionObject*> wakeable_;
  bool stale_ = true;
  // Objects came or went since the islands were last found: the next
  // search looks at every object once, to mark the new static ones.
  bool islandsSeeAll_ = true;
};

}  // namespace eng::physics_detail
