#pragma once
// What contact callbacks and queries report: contact points, collisions,
// ray hits, and the trigger policy and layer masks of queries.
#include <array>

#include "platform/core/math/math.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // points from the other collider towards this one
  float separation = 0;     // negative while penetrating
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other body (may be null)
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;    // the other body's transform, or the other collider's
  Vector3 relativeVelocity{0, 0, 0};  // other minus this, at the contact
  std::array<ContactPoint, 4> contacts{};
  int contactCount = 0;
};

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;
  Transform* transform() const;  // the body's transform, or the collider's
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

namespace LayerMask {
inline constexpr int All = ~0;
}

}  // namespace eng
