/*
 * Turns the contact points Bullet reports after a step into one sorted list of touching pairs,
 * compares it with the list of the step before, and queues the differences as events. Delivery is
 * a separate pass, which hands each event to both colliders' components through their hooks. Hooks
 * may remove colliders while that pass runs, so the exits this causes go to a second queue,
 * drained after the first. The pair list already describes the new step when the hooks run.
 */
#include "platform/physics/contact_tracker.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng {
namespace {

using physics_detail::ToGlm;

// Bullet keeps points a little apart before dropping them; only these count.
constexpr float kTouchDistance = 0.005f;

// Orders pairs by the lower id, then by the higher: (1, 5) comes before (2, 3). The sort and the
// walk over both lists must share this order, or pairs would be mismatched.
bool Before(uint64_t lo1, uint64_t hi1, uint64_t lo2, uint64_t hi2) {
  return lo1 != lo2 ? lo1 < lo2 : hi1 < hi2;
}

// Asked right before each call, so a component that an earlier hook marked for destruction or
// deactivated is skipped.
bool CanReceive(const Component& c, uint32_t hookBit) {
  return (c.hooks() & hookBit) && !c.IsDestroyRequested() && c.HasStarted() &&
         c.gameObject().activeInHierarchy();
}

// Calls fn on every component of the collider's object and, when the body
// sits on another object, of the body's object, that can take the hook.
template <class F>
void ForEachReceiver(Collider& c, uint32_t hookBit, F&& fn) {
  auto visit = [&](GameObject& go) {
    // The city's ground carries thousands of colliders and no receiver.
    if (!(go.componentHooks() & hookBit)) return;
    const auto& comps = go.components();
    // Goes by index and reads the size anew each round, since a hook may change the component list
    // while it is being walked.
    for (size_t i = 0; i < comps.size(); ++i)
      if (CanReceive(*comps[i], hookBit)) fn(*comps[i]);
  };
  GameObject& own = c.gameObject();
  visit(own);
  Rigidbody* rb = c.attachedRigidbody();
  if (rb && &rb->gameObject() != &own) visit(rb->gameObject());
}

}  // namespace

// Velocities from before the solver ran: the speed of an impact.
Vector3 ContactTracker::PreStepPointVelocity(const Rigidbody* rb, const Vector3& p) {
  if (!rb) return Vec3::zero;
  if (rb->isKinematic()) return rb->GetPointVelocity(p);
  return rb->preStepVelocity_ + glm::cross(rb->preStepAngularVelocity_, p - rb->worldCenterOfMass());
}

ContactTracker::ContactTracker() {
  for (auto* list : {&pairs_, &current_}) list->reserve(kReservedPairs);
  for (auto* list : {&events_, &removed_}) list->reserve(kReservedPairs);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, const PhysicsWorld& world) {
  current_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // A pair whose points all lie farther apart than this never enters the list, so it counts as
      // parted although Bullet still keeps its manifold.
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* c0 = world.ColliderOf(m->getBody0(), pt.m_index0);
      Collider* c1 = world.ColliderOf(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1 || !c0->registered_ || !c1->registered_) continue;
      // Bullet's body order is replaced by id order, so a pair has the same key in each step
      // whichever body Bullet puts first.
      const bool zeroIsA = c0->physicsId() < c1->physicsId();
      Pair p;
      p.a = zeroIsA ? c0 : c1;
      p.b = zeroIsA ? c1 : c0;
      p.lo = p.a->physicsId();
      p.hi = p.b->physicsId();
      p.trigger = c0->isTrigger() || c1->isTrigger();
      // Bullet's normal points from body 1 towards body 0.
      Vector3 n = ToGlm(pt.m_normalWorldOnB);
      // Turned where needed so that the stored normal points towards a: if body 0 is b, Bullet's
      // normal points at b and is negated.
      p.points[0] = {ToGlm(pt.getPositionWorldOnB()), zeroIsA ? n : -n, pt.getDistance()};
      p.count = 1;
      current_.push_back(p);
    }
  }
  // Brings the points of one pair next to each other, which both the merge and the walk below rely
  // on.
  std::sort(current_.begin(), current_.end(),
            [](const Pair& x, const Pair& y) { return Before(x.lo, x.hi, y.lo, y.hi); });
  MergeDuplicates();

  // Walk the old and the new sorted lists together.
  size_t i = 0, j = 0;
  // With old pairs (1,2), (1,5) and new pairs (1,2), (3,4), the walk queues Stay for (1,2), Exit
  // for (1,5) and Enter for (3,4).
  while (i < pairs_.size() || j < current_.size()) {
    if (j == current_.size() ||
        (i < pairs_.size() && Before(pairs_[i].lo, pairs_[i].hi, current_[j].lo, current_[j].hi))) {
      // An exit carries the old pair, whose points are the last ones known.
      events_.push_back({Kind::Exit, pairs_[i++]});
    } else if (i == pairs_.size() ||
               Before(current_[j].lo, current_[j].hi, pairs_[i].lo, pairs_[i].hi)) {
      events_.push_back({Kind::Enter, current_[j++]});
    } else {
      events_.push_back({Kind::Stay, current_[j++]});
      ++i;
    }
  }
  pairs_.swap(current_);
}

void ContactTracker::MergeDuplicates() {
  // Compacts the sorted list in place: out never passes i, so no unread entry is overwritten.
  // Points beyond the array's four are dropped, but the pair itself stays.
  size_t out = 0;
  for (size_t i = 0; i < current_.size(); ++i) {
    if (out > 0 && current_[out - 1].lo == current_[i].lo && current_[out - 1].hi == current_[i].hi) {
      Pair& into = current_[out - 1];
      if (into.count < static_cast<int>(into.points.size())) into.points[into.count++] = current_[i].points[0];
    } else {
      current_[out++] = current_[i];
    }
  }
  current_.resize(out);
}

void ContactTracker::Dispatch() {
  // While this is set, ColliderRemoved only queues its exits; FlushRemoved clears it at the end,
  // even with nothing to deliver.
  dispatching_ = true;
  for (size_t i = 0; i < events_.size(); ++i) Deliver(events_[i]);
  events_.clear();
  FlushRemoved();
}

void ContactTracker::ColliderRemoved(Collider* c) {
  size_t out = 0;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    // The pair leaves the list here, so the next Collect cannot queue a second exit for it. The
    // others keep their sorted order.
    if (pairs_[i].a == c || pairs_[i].b == c)
      removed_.push_back({Kind::Exit, pairs_[i]});
    else
      pairs_[out++] = pairs_[i];
  }
  pairs_.resize(out);
  // Outside a delivery the exits go out before this returns; during one, the running delivery
  // picks them up.
  if (!dispatching_) {
    dispatching_ = true;
    FlushRemoved();
  }
}

void ContactTracker::FlushRemoved() {
  // Exits may disable more colliders; their exits join this same loop.
  for (size_t i = 0; i < removed_.size(); ++i) {
    // A copy, because a hook may append to removed_ and move its storage while the event is still
    // in use.
    Event e = removed_[i];
    Deliver(e);
  }
  removed_.clear();
  dispatching_ = false;
}

void ContactTracker::Deliver(const Event& e) {
  const Pair& p = e.pair;
  // Enter and stay need both colliders still in the world and not about to
  // be destroyed; an exit is owed even when one of them has just gone.
  if (e.kind != Kind::Exit && (!p.a->registered_ || !p.b->registered_ ||
                               p.a->IsDestroyRequested() || p.b->IsDestroyRequested()))
    return;
  // The flag was taken when the pair was collected, so an exit goes out as the same kind of event
  // as the contact's last step.
  if (p.trigger) {
    DeliverTrigger(e.kind, *p.a, *p.b);
    DeliverTrigger(e.kind, *p.b, *p.a);
  } else {
    DeliverCollision(e.kind, p, true);
    DeliverCollision(e.kind, p, false);
  }
}

void ContactTracker::DeliverTrigger(Kind kind, Collider& self, Collider& other) {
  switch (kind) {
    case Kind::Enter:
      ForEachReceiver(self, hook::TriggerEnter, [&](Component& c) { c.OnTriggerEnter(other); });
      break;
    case Kind::Stay:
      ForEachReceiver(self, hook::TriggerStay, [&](Component& c) { c.OnTriggerStay(other); });
      break;
    case Kind::Exit:
      ForEachReceiver(self, hook::TriggerExit, [&](Component& c) { c.OnTriggerExit(other); });
      break;
  }
}

void ContactTracker::DeliverCollision(Kind kind, const Pair& p, bool selfIsA) {
  Collider& self = selfIsA ? *p.a : *p.b;
  Collider& other = selfIsA ? *p.b : *p.a;
  const uint32_t bit = kind == Kind::Enter  ? hook::CollisionEnter
                       : kind == Kind::Stay ? hook::CollisionStay
                                            : hook::CollisionExit;
  Collision col;
  col.collider = &other;
  col.rigidbody = other.attachedRigidbody();
  col.gameObject = &other.gameObject();
  col.transform = col.rigidbody ? &col.rigidbody->transform() : &other.transform();
  // An exit reports no contacts, yet the pair's stored point still serves below to find the
  // relative velocity.
  col.contactCount = kind == Kind::Exit ? 0 : p.count;
  for (int i = 0; i < col.contactCount; ++i) {
    col.contacts[i] = p.points[i];
    // Stored normals point towards a, so b's side gets them negated: each receiver sees normals
    // pointing at itself.
    if (!selfIsA) col.contacts[i].normal = -col.contacts[i].normal;
  }
  if (p.count > 0) {
    const Vector3 at = p.points[0].point;
    // The other's velocity minus one's own: a body moving at 10 along x into a collider without a
    // body gets -10 along x.
    col.relativeVelocity = PreStepPointVelocity(col.rigidbody, at) -
                           PreStepPointVelocity(self.attachedRigidbody(), at);
  }
  ForEachReceiver(self, bit, [&](Component& c) {
    if (kind == Kind::Enter)
      c.OnCollisionEnter(col);
    else if (kind == Kind::Stay)
      c.OnCollisionStay(col);
    else
      c.OnCollisionExit(col);
  });
}

}  // namespace eng
