#include "platform/physics/dynamics_world.h"

namespace eng::physics_detail {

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
  stale_ = true;
  btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* o) {
  stale_ = true;
  btDiscreteDynamicsWorld::removeCollisionObject(o);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
  stale_ = true;
  btDiscreteDynamicsWorld::addRigidBody(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  stale_ = true;
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  stale_ = true;
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

}  // namespace eng::physics_detail
