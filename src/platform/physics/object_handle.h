#pragma once
// The user pointer of every Bullet collision object the engine adds: who
// owns it, so contacts and query hits map back to colliders.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <vector>

namespace eng {
class Rigidbody;
class Collider;
class GameObject;
}  // namespace eng

namespace eng::physics_detail {

struct ObjectHandle {
  Rigidbody* body = nullptr;         // the body's compound, or the body a trigger follows
  Collider* collider = nullptr;      // set for a collider's own object
  GameObject* gameObject = nullptr;  // whose layer the object collides on
  bool isStatic = false;
  const std::vector<Collider*>* parts = nullptr;  // a compound's colliders, by child index
};

inline const ObjectHandle* HandleOf(const btCollisionObject* o) {
  return o ? static_cast<const ObjectHandle*>(o->getUserPointer()) : nullptr;
}

}  // namespace eng::physics_detail
