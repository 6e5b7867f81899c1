#pragma once
// Static colliders of one object that share one Bullet object: a compound
// whose children are the colliders' shapes. Bullet then keeps one object for
// a block of buildings instead of one per box; the child index of a hit or
// contact names the collider. Groups are cut into cells of the object's
// space: Bullet's compound-against-convex test walks all children of the
// compound, so a group must stay small next to the world.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/object_handle.h"

namespace eng {
class GameObject;
}

namespace eng::physics_detail {

struct StaticGroup {
  static constexpr float kCellSize = 128;  // metres of the object's space

  // Colliders differing in friction or bounciness go in separate groups:
  // the surface values belong to the Bullet object.
  struct Key {
    const GameObject* gameObject;
    float friction, bounciness;
    int cellX, cellY, cellZ;  // of the collider's centre
    auto operator<=>(const Key&) const = default;
  };

  uint64_t id = 0;  // creation order of groups
  Key key{};
  std::unique_ptr<btCompoundShape> shape = std::make_unique<btCompoundShape>();
  std::unique_ptr<btCollisionObject> object = std::make_unique<btCollisionObject>();
  ObjectHandle handle;
  std::vector<Collider*> parts;  // in child order
  uint64_t placedStamp = 0;      // transform change stamp the object was posed at

  uint64_t physicsId() const { return id; }
};

}  // namespace eng::physics_detail
