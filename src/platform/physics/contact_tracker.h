#pragma once
// Keeps the set of touching collider pairs from one step to the next and
// turns its changes into enter / stay / exit callbacks. Pairs are keyed by
// the colliders' creation ids, so the order of callbacks never depends on
// memory addresses. A collider that is disabled, deactivated or destroyed
// gets its exits at once and then nothing more.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/collision.h"

class btCollisionDispatcher;

namespace eng {

class PhysicsWorld;

class ContactTracker {
 public:
  // Room for the pairs and events of a busy street from the start, so that a
  // new peak of contacts while driving needs no allocation.
  static constexpr size_t kReservedPairs = 512;
  ContactTracker();

  // Reads Bullet's contact manifolds after a step and queues the events.
  void Collect(btCollisionDispatcher& dispatcher, const PhysicsWorld& world);
  // Delivers the queued events.
  void Dispatch();
  void ColliderRemoved(Collider* c);
  size_t pairCount() const { return pairs_.size(); }

 private:
  enum class Kind : uint8_t { Enter, Stay, Exit };
  struct Pair {
    uint64_t lo = 0, hi = 0;       // creation ids, lo < hi
    Collider* a = nullptr;         // the collider with id lo
    Collider* b = nullptr;
    bool trigger = false;
    int count = 0;
    std::array<ContactPoint, 4> points{};  // normals point towards a
  };
  struct Event {
    Kind kind;
    Pair pair;
  };

  void MergeDuplicates();
  void Deliver(const Event& e);
  void DeliverTrigger(Kind kind, Collider& self, Collider& other);
  void DeliverCollision(Kind kind, const Pair& p, bool selfIsA);
  void FlushRemoved();
  static Vector3 PreStepPointVelocity(const Rigidbody* rb, const Vector3& p);

  std::vector<Pair> pairs_, current_;
  std::vector<Event> events_, removed_;
  bool dispatching_ = false;
};

}  // namespace eng
