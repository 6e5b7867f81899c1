#include "platform/physics/physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/colliders.h"
#include "platform/physics/object_handle.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/query_filter.h"
#include "platform/physics/query_memo.h"
#include "platform/physics/ray_collector.h"
#include "platform/physics/ray_walk.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/tree_walk.h"

namespace eng {
namespace {

using physics_detail::QueryFilter;
using physics_detail::RayCollector;
using physics_detail::RayWalk;
using physics_detail::ToBt;
using physics_detail::ToGlm;

// Rays longer than this are cut: Bullet needs finite end points.
constexpr float kLongestRay = 1e5f;

uint32_t g_ignore[32] = {};  // bit b of g_ignore[a]: layers a and b do not collide

bool ValidLayer(int l) { return l >= 0 && l < 32; }

PhysicsWorld* SyncedWorld() {
  PhysicsWorld* w = PhysicsWorld::Find();
  if (w) w->Sync();
  return w;
}

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
  explicit SweepCollector(const QueryFilter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = filter.Accept(r.m_hitCollisionObject, part);
    if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit.collider = c;
    hit.point = ToGlm(r.m_hitPointLocal);  // Bullet gives it in world space
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                 r.m_hitNormalLocal;
    hit.normal = Vec3::Normalized(ToGlm(n));
    found = true;
    return m_closestHitFraction;
  }
  const QueryFilter& filter;
  RaycastHit hit;
  bool found = false;
};

// Whether a pair test found any contact point.
struct TouchCollector final : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    touched = true;
    return 0;
  }
  bool touched = false;
};

// The colliders a probe shape touches. The broad phase's trees are walked
// here rather than by Bullet's contact test, whose walk allocates its stack
// on each call; objects the filter drops never reach a pair test, and
// compounds (static groups, bodies) are tested child by child: Bullet's
// compound test sets up a table of every child on each call.
struct OverlapCollector final {
  OverlapCollector(const QueryFilter& f, btCollisionWorld& world, btCollisionObject& probe,
                   std::vector<Collider*>& out)
      : filter(f), world(world), probe(probe), out(out) {}

  void Collect(btDbvtBroadphase& broadphase) {
    btVector3 min, max;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), min, max);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
    for (btDbvt& tree : broadphase.m_sets)
      physics_detail::WalkTree(tree.m_root, bounds, Stack(0), [this](const btDbvtNode* leaf) {
        Process(leaf);
        return !done;
      });
  }

  void Process(const btDbvtNode* leaf) {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.MayHit(o)) return;
    if (!physics_detail::HandleOf(o)->parts) return TestPair(*o, -1);
    const auto& shape = static_cast<const btCompoundShape&>(*o->getCollisionShape());
    // Children whose bounds meet the probe's, found in the compound's tree.
    btVector3 min, max;
    const btTransform toCompound = o->getWorldTransform().inverse() * probe.getWorldTransform();
    probe.getCollisionShape()->getAabb(toCompound, min, max);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
    physics_detail::WalkTree(shape.getDynamicAabbTree()->m_root, bounds, Stack(1), [&](const btDbvtNode* part) {
      TestPart(*o, shape, part->dataAsInt);
      return !done;
    });
  }

  void TestPart(const btCollisionObject& compound, const btCompoundShape& shape, int i) {
    btCollisionObject part;
    part.setCollisionShape(const_cast<btCollisionShape*>(shape.getChildShape(i)));
    part.setWorldTransform(compound.getWorldTransform() * shape.getChildTransform(i));
    part.setUserPointer(compound.getUserPointer());
    TestPair(part, i);
  }

  void TestPair(const btCollisionObject& o, int part) {
    if (done) return;
    Collider* c = filter.Accept(&o, part);
    if (!c || std::find(out.begin(), out.end(), c) != out.end()) return;
    if (except && Touches(*except, o)) return;
    if (!Touches(probe, o)) return;
    out.push_back(c);
    done = firstOnly;
  }

  bool Touches(btCollisionObject& shape, const btCollisionObject& o) {
    btVector3 min0, max0, min1, max1;
    shape.getCollisionShape()->getAabb(shape.getWorldTransform(), min0, max0);
    o.getCollisionShape()->getAabb(o.getWorldTransform(), min1, max1);
    // Widened as the broad phase widens bounds: a pair this close may touch.
    const btVector3 near(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    if (!TestAabbAgainstAabb2(min0 - near, max0 + near, min1, max1)) return false;
    TouchCollector touch;
    world.contactPairTest(&shape, const_cast<btCollisionObject*>(&o), touch);
    return touch.touched;
  }

  btCollisionObject* except = nullptr;  // colliders this one touches are never collected
  bool firstOnly = false;               // stop at the first collected
  bool done = false;

  // Walk stacks kept between queries, so that a query allocates nothing:
  // level 0 for the broad phase, 1 for a compound met during that walk.
  static std::vector<const btDbvtNode*>& Stack(int level) {
    // Room for a wide search (a spawner's 25 m check) from the first query on.
    static thread_local std::vector<const btDbvtNode*> stacks[2];
    if (stacks[level].capacity() == 0) stacks[level].reserve(4096);
    return stacks[level];
  }

  const QueryFilter& filter;
  btCollisionWorld& world;
  btCollisionObject& probe;
  std::vector<Collider*>& out;
};

uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

uint64_t Bits(btScalar f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// The fingerprint of every object whose broad-phase bounds meet a box (all
// a query inside the box could meet), but the ignored body's: which object,
// its pose, bounds, shape and its revision, and what decides whether
// queries see it. A moved, changed, added or removed object changes it.
struct Fingerprint final : btDbvt::ICollide {
  explicit Fingerprint(const Rigidbody* ignoreBody) : ignoreBody(ignoreBody) {}

  void Take(btDbvtBroadphase& broadphase, const btVector3& min, const btVector3& max) {
    const btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
    static thread_local btAlignedObjectArray<const btDbvtNode*> stack;
    for (btDbvt& tree : broadphase.m_sets)
      if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, bounds, stack, *this);
  }

  void Process(const btDbvtNode* leaf) override {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const physics_detail::ObjectHandle* h = physics_detail::HandleOf(o);
    if (h && ignoreBody && h->body == ignoreBody) return;
    // Folded cheaply value by value, mixed well once.
    uint64_t x = reinterpret_cast<uintptr_t>(o);
    auto add = [&x](uint64_t v) { x = (x ^ v) * 0x100000001b3ull; };
    const btTransform& t = o->getWorldTransform();
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) add(Bits(t.getBasis()[r][c]));
    for (int i = 0; i < 3; ++i) {
      add(Bits(t.getOrigin()[i]));
      add(Bits(proxy->m_aabbMin[i]) << 32 | Bits(proxy->m_aabbMax[i]));
    }
    const btCollisionShape* shape = o->getCollisionShape();
    add(reinterpret_cast<uintptr_t>(shape));
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      add(uint64_t(uint32_t(compound->getUpdateRevision())) << 32 | uint32_t(compound->getNumChildShapes()));
    }
    add(uint32_t(o->getCollisionFlags()));
    if (h) {
      if (h->gameObject) add(uint32_t(h->gameObject->layer));
      if (h->collider)
        add(h->collider->physicsId() << 2 | uint64_t(h->collider->isActiveAndEnabled()) << 1 |
            uint64_t(h->collider->isTrigger()));
      else if (h->body)
        add(h->body->physicsId());
      else if (h->parts && !h->parts->empty())
        add(h->parts->front()->physicsId());
    }
    x = Mix(x);
    print.a += x;
    print.b += Mix(x + 0x9e3779b97f4a7c15ull);
    ++print.count;
  }

  const Rigidbody* ignoreBody;
  QueryMemo::Print print{0, 0, 0};
};

// The memo's answer to the question while nothing in the box [min, max] has
// changed; otherwise null, with the box's fingerprint in print (kept with
// the new answer).
const bool* Recall(const QueryMemo* memo, PhysicsWorld& w, const QueryMemo::Question& q, const btVector3& min,
                   const btVector3& max, QueryMemo::Print& print) {
  // A new question (a walker's every frame) takes no fingerprint: only one
  // asked twice from the same place may be asked a third time.
  if (!memo || !memo->Asked(q)) return nullptr;
  Fingerprint f(static_cast<const Rigidbody*>(q.ignoreBody));
  f.Take(static_cast<btDbvtBroadphase&>(*w.bullet().getBroadphase()), min, max);
  print = f.print;
  return memo->Recall(q, print);
}

bool Ray(const Vector3& origin, const Vector3& dir, RaycastHit& hit, float maxDistance, int layerMask,
         QueryTriggerInteraction q, const Rigidbody* ignoreBody, QueryMemo* memo) {
  PhysicsWorld* w = SyncedWorld();
  const Vector3 d = Vec3::Normalized(dir);
  if (!w || d == Vec3::zero || !(maxDistance > 0)) return false;
  const Vector3 to = origin + d * std::min(maxDistance, kLongestRay);
  QueryFilter filter{*w, layerMask, Physics::QueryHitsTriggers(q), ignoreBody};
  const QueryMemo::Question question{w, origin, to, 0, layerMask, filter.hitTriggers, ignoreBody};
  QueryMemo::Print print;
  btVector3 min = ToBt(origin), max = min;
  min.setMin(ToBt(to));
  max.setMax(ToBt(to));
  if (const bool* known = Recall(memo, *w, question, min, max, print)) {
    if (*known) hit = memo->hit();
    return *known;
  }
  RayCollector cb(filter, origin, to, nullptr);
  RayWalk(w->bullet(), cb).Cast();
  if (memo) memo->Keep(question, print, cb.hasHit(), cb.nearest);
  if (!cb.hasHit()) return false;
  hit = cb.nearest;
  return true;
}

bool Sweep(const Vector3& point0, const Vector3& point1, float radius, int layerMask, QueryTriggerInteraction q,
           const Rigidbody* ignoreBody, QueryMemo* memo) {
  PhysicsWorld* w = SyncedWorld();
  if (!w || !(radius > 0)) return false;
  const Vector3 axis = point1 - point0;
  const float length = glm::length(axis);
  const Quaternion turn = length > 0 ? Quat::FromToRotation(Vec3::up, axis / length) : Quat::identity;
  btCapsuleShape capsule(radius, length);
  btSphereShape sphere(radius);
  btCollisionObject sweep, start;
  sweep.setCollisionShape(&capsule);
  sweep.setWorldTransform(ToBt((point0 + point1) * 0.5f, turn));
  start.setCollisionShape(&sphere);
  start.setWorldTransform(ToBt(point0, Quat::identity));
  QueryFilter filter{*w, layerMask, Physics::QueryHitsTriggers(q), ignoreBody};
  const QueryMemo::Question question{w, point0, point1, radius, layerMask, filter.hitTriggers, ignoreBody};
  QueryMemo::Print print;
  btVector3 min, max;
  capsule.getAabb(sweep.getWorldTransform(), min, max);
  if (const bool* known = Recall(memo, *w, question, min, max, print)) return *known;
  static thread_local std::vector<Collider*> found;
  found.clear();
  OverlapCollector cb(filter, w->bullet(), sweep, found);
  cb.except = &start;
  cb.firstOnly = true;
  cb.Collect(static_cast<btDbvtBroadphase&>(*w->bullet().getBroadphase()));
  if (memo) memo->Keep(question, print, !found.empty());
  return !found.empty();
}

// Colliders touching a convex probe at pose, in creation order (out is replaced).
int Overlap(const btConvexShape& shape, const btTransform& pose, std::vector<Collider*>& out,
            int layerMask, QueryTriggerInteraction q, const Rigidbody* ignoreBody) {
  out.clear();
  PhysicsWorld* w = SyncedWorld();
  if (!w) return 0;
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(pose);
  QueryFilter filter{*w, layerMask, Physics::QueryHitsTriggers(q), ignoreBody};
  OverlapCollector cb(filter, w->bullet(), probe, out);
  cb.Collect(static_cast<btDbvtBroadphase&>(*w->bullet().getBroadphase()));
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->physicsId() < b->physicsId(); });
  return static_cast<int>(out.size());
}

}  // namespace

bool Physics::QueryHitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide ||
         (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& dir, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  return Ray(origin, dir, hit, maxDistance, layerMask, q, nullptr, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& dir, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q, const Rigidbody* ignoreBody, QueryMemo& memo) {
  return Ray(origin, dir, hit, maxDistance, layerMask, q, ignoreBody, &memo);
}

void Physics::Raycasts(const Probe* probes, int count, RaycastHit* hits, bool* found, int layerMask,
                       QueryTriggerInteraction q) {
  std::fill(found, found + count, false);
  PhysicsWorld* w = SyncedWorld();
  if (!w || count <= 0) return;
  btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
  // Each probe's far end, from its direction made unit once.
  struct Segment {
    Vector3 end;
    bool cast;  // it has a direction and a length
  };
  static thread_local std::vector<Segment> segments;
  segments.resize(size_t(count));
  for (int i = 0; i < count; ++i) {
    const Probe& p = probes[i];
    const Vector3 dir = Vec3::Normalized(p.dir);
    segments[size_t(i)] = {p.origin + dir * std::min(p.maxDistance, kLongestRay), dir != Vec3::zero && p.maxDistance > 0};
  }
  for (int i = 0; i < count; ++i)
    for (const Vector3& p : {probes[i].origin, segments[size_t(i)].end}) {
      min.setMin(ToBt(p));
      max.setMax(ToBt(p));
    }
  QueryFilter filter{*w, layerMask, QueryHitsTriggers(q), nullptr};
  static thread_local physics_detail::RayCandidates candidates;
  candidates.Collect(w->bullet(), min, max, filter);
  for (int i = 0; i < count; ++i) {
    const Probe& p = probes[i];
    if (!segments[size_t(i)].cast) continue;
    RayCollector cb(filter, p.origin, segments[size_t(i)].end, nullptr);
    RayWalk(w->bullet(), cb).CastAmong(candidates);
    if ((found[i] = cb.hasHit())) hits[i] = cb.nearest;
  }
}

bool Physics::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  RaycastHit ignored;
  return Raycast(origin, dir, ignored, maxDistance, layerMask, q);
}

bool Physics::Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
  return Raycast(from, to - from, hit, Vec3::Distance(from, to), layerMask, q);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& dir, std::vector<RaycastHit>& out,
                        float maxDistance, int layerMask, QueryTriggerInteraction q) {
  out.clear();
  PhysicsWorld* w = SyncedWorld();
  const Vector3 d = Vec3::Normalized(dir);
  if (!w || d == Vec3::zero || !(maxDistance > 0)) return 0;
  const Vector3 to = origin + d * std::min(maxDistance, kLongestRay);
  QueryFilter filter{*w, layerMask, QueryHitsTriggers(q), nullptr};
  RayCollector cb(filter, origin, to, &out);
  RayWalk(w->bullet(), cb).Cast();
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : a.collider->physicsId() < b.collider->physicsId();
  });
  return static_cast<int>(out.size());
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& dir, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
  PhysicsWorld* w = SyncedWorld();
  const Vector3 d = Vec3::Normalized(dir);
  if (!w || d == Vec3::zero || !(maxDistance > 0) || !(radius > 0)) return false;
  const float length = std::min(maxDistance, kLongestRay);
  btSphereShape sphere(radius);
  QueryFilter filter{*w, layerMask, QueryHitsTriggers(q), nullptr};
  SweepCollector cb(filter);
  const btQuaternion none = btQuaternion::getIdentity();
  w->bullet().convexSweepTest(&sphere, btTransform(none, ToBt(origin)),
                              btTransform(none, ToBt(origin + d * length)), cb);
  if (!cb.found) return false;
  hit = cb.hit;
  hit.distance = length * cb.m_closestHitFraction;
  return true;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                           int layerMask, QueryTriggerInteraction q, const Rigidbody* ignoreBody) {
  out.clear();
  if (!(radius > 0)) return 0;
  const btSphereShape sphere(radius);
  return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), out, layerMask, q,
                 ignoreBody);
}

int Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                            std::vector<Collider*>& out, int layerMask, QueryTriggerInteraction q,
                            const Rigidbody* ignoreBody) {
  out.clear();
  if (!(radius > 0)) return 0;
  const Vector3 axis = point1 - point0;
  const float length = glm::length(axis);
  // Bullet's capsule lies along its local Y axis, centred on the origin.
  const Quaternion turn = length > 0 ? Quat::FromToRotation(Vec3::up, axis / length) : Quat::identity;
  const btCapsuleShape capsule(radius, length);
  return Overlap(capsule, ToBt((point0 + point1) * 0.5f, turn), out, layerMask, q, ignoreBody);
}

bool Physics::SweepMeetsNew(const Vector3& point0, const Vector3& point1, float radius, int layerMask,
                            QueryTriggerInteraction q, const Rigidbody* ignoreBody) {
  return Sweep(point0, point1, radius, layerMask, q, ignoreBody, nullptr);
}

bool Physics::SweepMeetsNew(const Vector3& point0, const Vector3& point1, float radius, int layerMask,
                            QueryTriggerInteraction q, const Rigidbody* ignoreBody, QueryMemo& memo) {
  return Sweep(point0, point1, radius, layerMask, q, ignoreBody, &memo);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  if (ignore) {
    g_ignore[a] |= 1u << b;
    g_ignore[b] |= 1u << a;
  } else {
    g_ignore[a] &= ~(1u << b);
    g_ignore[b] &= ~(1u << a);
  }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  return ValidLayer(a) && ValidLayer(b) && (g_ignore[a] >> b & 1u);
}

void Physics::ResetLayerCollisions() { std::fill(std::begin(g_ignore), std::end(g_ignore), 0u); }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
  if (Rigidbody* rb = rigidbody()) return &rb->transform();
  return collider ? &collider->transform() : nullptr;
}

}  // namespace eng
