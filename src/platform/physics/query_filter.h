#pragma once
// Which colliders a query or a wheel may hit: layer mask, trigger policy,
// and optionally one body to look through (a car's own wheels, a walker's
// own capsule).
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/object_handle.h"
#include "platform/physics/physics_world.h"

namespace eng::physics_detail {

struct QueryFilter {
  const PhysicsWorld& world;
  int layerMask;
  bool hitTriggers;
  const Rigidbody* ignoreBody;

  // The collider behind a Bullet hit if the query may see it, else null.
  Collider* Accept(const btCollisionObject* o, int part) const {
    Collider* c = world.ColliderOf(o, part);
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    if (!(layerMask & (1 << c->gameObject().layer))) return nullptr;
    if (c->isTrigger() && !hitTriggers) return nullptr;
    if (ignoreBody && c->attachedRigidbody() == ignoreBody) return nullptr;
    return c;
  }

  // Whether a Bullet object found in the broad phase may hold a hit, so
  // that the narrow phase never runs for one the query would drop. A
  // collider's own object is judged whole, a static group by its layer; a
  // body's parts are judged one by one later, but the ignored body is
  // skipped whole.
  bool MayHit(const btCollisionObject* o) const {
    const ObjectHandle* h = HandleOf(o);
    if (!h) return false;
    if (h->collider) return Accept(o, -1) != nullptr;
    // A static group's parts are all colliders of one object, on its layer.
    if (h->isStatic && h->gameObject && !(layerMask & (1 << h->gameObject->layer))) return false;
    return !(ignoreBody && h->body == ignoreBody) && h->parts && !h->parts->empty();
  }
};

}  // namespace eng::physics_detail
