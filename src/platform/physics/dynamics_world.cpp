#include "platform/physics/dynamics_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <new>

namespace eng::physics_detail {

// Bullet's island search, as its own, over the objects that may be awake.
// Its passes mark every object each step: a moving one with its island, a
// static one as in none (island -1, companion -2, hit fraction 1). A static
// object keeps those marks, so it is marked in a pass over every object
// once, on the first search after it joined, and left alone after that.
class DynamicsWorld::Islands final : public btSimulationIslandManager {
 public:
  explicit Islands(DynamicsWorld& world) : world_(world) {}

  void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
    if (world_.islandsSeeAll_) return btSimulationIslandManager::updateActivationState(colWorld, dispatcher);
    int index = 0;
    for (btCollisionObject* o : world_.Wakeable()) {
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
      o->setCompanionId(-1);
      o->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, colWorld);
  }

  void storeIslandActivationState(btCollisionWorld* colWorld) override {
    if (world_.islandsSeeAll_) {
      world_.islandsSeeAll_ = false;
      return btSimulationIslandManager::storeIslandActivationState(colWorld);
    }
    int index = 0;
    for (btCollisionObject* o : world_.Wakeable()) {
      if (!o->isStaticOrKinematicObject()) {
        o->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
        o->setCompanionId(-1);
        ++index;
      } else {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
      }
    }
  }

 private:
  DynamicsWorld& world_;
};

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  // The world owns its island manager and frees it as Bullet made it.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = new (btAlignedAlloc(sizeof(Islands), 16)) Islands(*this);
}

void DynamicsWorld::Changed() {
  stale_ = true;
  islandsSeeAll_ = true;
}

const std::vector<btCollisionObject*>& DynamicsWorld::Wakeable() {
  if (!stale_) return wakeable_;
  stale_ = false;
  wakeable_.clear();
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (btRigidBody::upcast(o) || !o->isStaticObject()) wakeable_.push_back(o);
  }
  return wakeable_;
}

// As Bullet's own, which tests every object for being awake.
void DynamicsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) return btDiscreteDynamicsWorld::updateAabbs();
  for (btCollisionObject* o : Wakeable())
    if (o->isActive()) updateSingleAabb(o);
}

// As Bullet's own: awake kinematic bodies keep their pose for the velocity
// of the next step.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* o : Wakeable()) {
    btRigidBody* body = btRigidBody::upcast(o);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

void DynamicsWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
  Changed();
  btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* o) {
  Changed();
  btDiscreteDynamicsWorld::removeCollisionObject(o);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
  Changed();
  btDiscreteDynamicsWorld::addRigidBody(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  Changed();
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  Changed();
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

}  // namespace eng::physics_detail
