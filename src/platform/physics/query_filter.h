#pragma once
// Which colliders a query or a wheel may hit: layer mask, trigger policy,
// and optionally one body to look through (a car's own wheels).
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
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
};

}  // namespace eng::physics_detail
