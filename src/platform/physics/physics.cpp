#include "platform/physics/physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/box_touch.h"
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

// The pose of Bullet's capsule round the segment point0-point1 (it lies
// along its local Y axis, centred on the origin) and the segment's length.
btTransform CapsulePose(const Vector3& point0, const Vector3& point1, float& length) {
  const Vector3 axis = point1 - point0;
  length = glm::length(axis);
  const Quaternion turn = length > 0 ? Quat::FromToRotation(Vec3::up, axis / length) : Quat::identity;
  return ToBt((point0 + point1) * 0.5f, turn);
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
    const btDbvtVolume bounds = Bounds(probe.getWorldTransform());
    for (btDbvt& tree : broadphase.m_sets)
      physics_detail::WalkTree(tree.m_root, bounds, Stack(0), [this](const btDbvtNode* leaf) {
        Process(static_cast<const btCollisionObject*>(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject));
        return !done;
      });
  }

  // The same among candidates collected for a box that holds the probe's
  // bounds: each object and part the walks above would meet (whose bounds
  // meet the probe's) is tested, so that what is collected is the same.
  void CollectAmong(const physics_detail::RayCandidates& candidates) {
    const btDbvtVolume bounds = Bounds(probe.getWorldTransform());
    for (const physics_detail::RayCandidates::Candidate& c : candidates.candidates()) {
      if (done) return;
      const btCollisionObject* o = c.object;
      if (!Intersect(static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->leaf->volume, bounds)) continue;
      if (c.partCount < 0 || !filter.MayHit(o) || !physics_detail::HandleOf(o)->parts) {
        Process(o);
        continue;
      }
      const auto& shape = static_cast<const btCompoundShape&>(*o->getCollisionShape());
      const btDbvtVolume local = Bounds(o->getWorldTransform().inverse() * probe.getWorldTransform());
      for (int i = 0; i < c.partCount && !done; ++i) {
        const btDbvtNode* part = candidates.parts()[size_t(c.firstPart + i)];
        if (Intersect(part->volume, local)) TestPart(*o, shape, part->dataAsInt);
      }
    }
  }

  // The probe's bounds at a pose.
  btDbvtVolume Bounds(const btTransform& pose) const {
    btVector3 min, max;
    probe.getCollisionShape()->getAabb(pose, min, max);
    return btDbvtVolume::FromMM(min, max);
  }

  void Process(const btCollisionObject* o) {
    if (!filter.MayHit(o)) return;
    if (!physics_detail::HandleOf(o)->parts) return TestPair(*o, -1);
    const auto& shape = static_cast<const btCompoundShape&>(*o->getCollisionShape());
    // Children whose bounds meet the probe's, found in the compound's tree.
    const btDbvtVolume bounds = Bounds(o->getWorldTransform().inverse() * probe.getWorldTransform());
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
    // Boxes, most of the city, are judged from their exact distance to the
    // probe where that is clearly on one side of Bullet's limit.
    const physics_detail::Touch t =
        physics_detail::TouchesBox(shape, o, ThresholdOf(shape).With(*o.getCollisionShape()));
    if (t != physics_detail::Touch::AskBullet) return t == physics_detail::Touch::Yes;
    TouchCollector touch;
    world.contactPairTest(&shape, const_cast<btCollisionObject*>(&o), touch);
    return touch.touched;
  }

  // The contact thresholds of the probe's and except's pairs, found once.
  const physics_detail::ContactThreshold& ThresholdOf(const btCollisionObject& shape) {
    std::optional<physics_detail::ContactThreshold>& t = &shape == &probe ? probeThreshold : exceptThreshold;
    if (!t) t.emplace(static_cast<const btCollisionDispatcher&>(*world.getDispatcher()), *shape.getCollisionShape());
    return *t;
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
  std::optional<physics_detail::ContactThreshold> probeThreshold, exceptThreshold;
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

// The fingerprint of the objects in the box [min, max], but ignoreBody.
QueryMemo::Print TakeFingerprint(PhysicsWorld& w, const Rigidbody* ignoreBody, const btVector3& min,
                                 const btVector3& max) {
  Fingerprint f(ignoreBody);
  f.Take(static_cast<btDbvtBroadphase&>(*w.bullet().getBroadphase()), min, max);
  return f.print;
}

bool Ray(const Vector3& origin, const Vector3& dir, RaycastHit& hit, float maxDistance, int layerMask,
         QueryTriggerInteraction q, const Rigidbody* ignoreBody = nullptr) {
  PhysicsWorld* w = SyncedWorld();
  const Vector3 d = Vec3::Normalized(dir);
  if (!w || d == Vec3::zero || !(maxDistance > 0)) return false;
  const Vector3 to = origin + d * std::min(maxDistance, kLongestRay);
  QueryFilter filter{*w, layerMask, Physics::QueryHitsTriggers(q), ignoreBody};
  RayCollector cb(filter, origin, to, nullptr);
  RayWalk(w->bullet(), cb).Cast();
  if (!cb.hasHit()) return false;
  hit = cb.nearest;
  return true;
}

// A sweep's capsule from point0 to point1, and the sphere at its start.
struct SweptSphere {
  SweptSphere(const Vector3& point0, const Vector3& point1, float radius)
      : capsule(radius, glm::length(point1 - point0)), sphere(radius) {
    float length;
    sweep.setCollisionShape(&capsule);
    sweep.setWorldTransform(CapsulePose(point0, point1, length));
    start.setCollisionShape(&sphere);
    start.setWorldTransform(ToBt(point0, Quat::identity));
  }

  btCapsuleShape capsule;
  btSphereShape sphere;
  btCollisionObject sweep, start;
};

// Whether the swept sphere meets what it does not touch at its start, among
// the candidates, or searching the world when given none.
bool SweepMeets(PhysicsWorld& w, SweptSphere& s, const QueryFilter& filter,
                const physics_detail::RayCandidates* among) {
  static thread_local std::vector<Collider*> found;
  found.clear();
  OverlapCollector cb(filter, w.bullet(), s.sweep, found);
  cb.except = &s.start;
  cb.firstOnly = true;
  if (among)
    cb.CollectAmong(*among);
  else
    cb.Collect(static_cast<btDbvtBroadphase&>(*w.bullet().getBroadphase()));
  return !found.empty();
}

bool Sweep(const Vector3& point0, const Vector3& point1, float radius, int layerMask, QueryTriggerInteraction q,
           const Rigidbody* ignoreBody) {
  PhysicsWorld* w = SyncedWorld();
  if (!w || !(radius > 0)) return false;
  SweptSphere s(point0, point1, radius);
  return SweepMeets(*w, s, QueryFilter{*w, layerMask, Physics::QueryHitsTriggers(q), ignoreBody}, nullptr);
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

// Rays cast together and an optional capsule, with one walk of the broad
// phase for the box holding them all: the objects either may hit, each
// judged again by its own filter. Returns whether the capsule touches
// anything.
bool CastTogether(const Physics::Probe* probes, int count, RaycastHit* hits, bool* found, int layerMask,
                  QueryTriggerInteraction q, const Physics::CapsuleProbe* capsule) {
  std::fill(found, found + count, false);
  PhysicsWorld* w = SyncedWorld();
  if (capsule && !(capsule->radius > 0)) capsule = nullptr;
  if (!w || (count <= 0 && !capsule)) return false;
  btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
  // Each probe's far end, from its direction made unit once.
  struct Segment {
    Vector3 end;
    bool cast;  // it has a direction and a length
  };
  static thread_local std::vector<Segment> segments;
  segments.resize(size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const Physics::Probe& p = probes[i];
    const Vector3 dir = Vec3::Normalized(p.dir);
    segments[size_t(i)] = {p.origin + dir * std::min(p.maxDistance, kLongestRay), dir != Vec3::zero && p.maxDistance > 0};
  }
  for (int i = 0; i < count; ++i)
    for (const Vector3& p : {probes[i].origin, segments[size_t(i)].end}) {
      min.setMin(ToBt(p));
      max.setMax(ToBt(p));
    }
  float length = 0;
  const btTransform pose = capsule ? CapsulePose(capsule->point0, capsule->point1, length) : btTransform::getIdentity();
  const btCapsuleShape shape(capsule ? capsule->radius : 1, length);
  const bool hitTriggers = Physics::QueryHitsTriggers(q);
  int collectMask = layerMask;
  if (capsule) {
    btVector3 capsuleMin, capsuleMax;
    shape.getAabb(pose, capsuleMin, capsuleMax);
    min.setMin(capsuleMin);
    max.setMax(capsuleMax);
    collectMask |= capsule->layerMask;
  }
  static thread_local physics_detail::RayCandidates candidates;
  candidates.Collect(w->bullet(), min, max, QueryFilter{*w, collectMask, hitTriggers, nullptr});
  const QueryFilter filter{*w, layerMask, hitTriggers, nullptr};
  for (int i = 0; i < count; ++i) {
    const Physics::Probe& p = probes[i];
    if (!segments[size_t(i)].cast) continue;
    RayCollector cb(filter, p.origin, segments[size_t(i)].end, nullptr);
    RayWalk(w->bullet(), cb).CastAmong(candidates);
    if ((found[i] = cb.hasHit())) hits[i] = cb.nearest;
  }
  if (!capsule) return false;
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCapsuleShape*>(&shape));
  probe.setWorldTransform(pose);
  static thread_local std::vector<Collider*> touched;
  touched.clear();
  const QueryFilter capsuleFilter{*w, capsule->layerMask, hitTriggers, capsule->ignoreBody};
  OverlapCollector overlap(capsuleFilter, w->bullet(), probe, touched);
  overlap.firstOnly = true;
  overlap.CollectAmong(candidates);
  return !touched.empty();
}

}  // namespace

bool Physics::QueryHitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide ||
         (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& dir, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  return Ray(origin, dir, hit, maxDistance, layerMask, q);
}

void Physics::WalkProbes(const FootProbes& p, FootAnswers& out, QueryMemoPair& memo) {
  out = FootAnswers{};
  PhysicsWorld* w = SyncedWorld();
  const Vector3 d = Vec3::Normalized(p.rayDir);
  if (!w) return;
  if (d == Vec3::zero || !(p.rayLength > 0) || !(p.sweepRadius > 0)) {  // one probe or none: each alone
    out.grounded = Ray(p.rayOrigin, p.rayDir, out.ground, p.rayLength, p.layerMask, p.rayTriggers, p.ignoreBody);
    out.headroomBlocked = Sweep(p.sweepFrom, p.sweepTo, p.sweepRadius, p.layerMask, p.sweepTriggers, p.ignoreBody);
    return;
  }
  const Vector3 to = p.rayOrigin + d * std::min(p.rayLength, kLongestRay);
  const QueryFilter rayFilter{*w, p.layerMask, QueryHitsTriggers(p.rayTriggers), p.ignoreBody};
  const QueryFilter sweepFilter{*w, p.layerMask, QueryHitsTriggers(p.sweepTriggers), p.ignoreBody};
  // One box holds both probes: the world is walked once for it, and the
  // memo's fingerprint covers it. A little room keeps the sweep's own
  // bounds, rounded as Bullet rounds them, inside.
  constexpr float kRoom = 1e-3f;
  // (A slanted capsule's bounds reach out at most 1.8 radii from its segment.)
  const bool upright = p.sweepFrom.x == p.sweepTo.x && p.sweepFrom.z == p.sweepTo.z;
  const Vector3 reach = Vector3(p.sweepRadius * (upright ? 1 : 2) + kRoom);
  const btVector3 min = ToBt(glm::min(glm::min(p.sweepFrom, p.sweepTo) - reach, glm::min(p.rayOrigin, to)));
  const btVector3 max = ToBt(glm::max(glm::max(p.sweepFrom, p.sweepTo) + reach, glm::max(p.rayOrigin, to)));
  const QueryMemo::Question rayQuestion{w, p.rayOrigin, to, 0, p.layerMask, rayFilter.hitTriggers, p.ignoreBody};
  const QueryMemo::Question sweepQuestion{w, p.sweepFrom, p.sweepTo, p.sweepRadius, p.layerMask,
                                          sweepFilter.hitTriggers, p.ignoreBody};
  QueryMemo::Print print;
  if (memo.ray.Asked(rayQuestion) && memo.sweep.Asked(sweepQuestion)) {
    print = TakeFingerprint(*w, p.ignoreBody, min, max);
    const bool* grounded = memo.ray.Recall(rayQuestion, print);
    const bool* blocked = memo.sweep.Recall(sweepQuestion, print);
    if (grounded && blocked) {
      out.grounded = *grounded;
      if (*grounded) out.ground = memo.ray.hit();
      out.headroomBlocked = *blocked;
      return;
    }
  }
  // Candidates for both filters; each probe judges them with its own.
  const QueryFilter either{*w, p.layerMask, rayFilter.hitTriggers || sweepFilter.hitTriggers, p.ignoreBody};
  static thread_local physics_detail::RayCandidates candidates;
  candidates.Collect(w->bullet(), min, max, either);
  RayCollector cb(rayFilter, p.rayOrigin, to, nullptr);
  RayWalk(w->bullet(), cb).CastAmong(candidates);
  if ((out.grounded = cb.hasHit())) out.ground = cb.nearest;
  SweptSphere s(p.sweepFrom, p.sweepTo, p.sweepRadius);
  out.headroomBlocked = SweepMeets(*w, s, sweepFilter, &candidates);
  memo.ray.Keep(rayQuestion, print, out.grounded, cb.nearest);
  memo.sweep.Keep(sweepQuestion, print, out.headroomBlocked);
}

void Physics::Raycasts(const Probe* probes, int count, RaycastHit* hits, bool* found, int layerMask,
                       QueryTriggerInteraction q) {
  CastTogether(probes, count, hits, found, layerMask, q, nullptr);
}

bool Physics::RaycastsAndCapsule(const Probe* probes, int count, RaycastHit* hits, bool* found, int layerMask,
                                 QueryTriggerInteraction q, const CapsuleProbe& capsule) {
  return CastTogether(probes, count, hits, found, layerMask, q, &capsule);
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
  float length;
  const btTransform pose = CapsulePose(point0, point1, length);
  const btCapsuleShape capsule(radius, length);
  return Overlap(capsule, pose, out, layerMask, q, ignoreBody);
}

bool Physics::SweepMeetsNew(const Vector3& point0, const Vector3& point1, float radius, int layerMask,
                            QueryTriggerInteraction q, const Rigidbody* ignoreBody) {
  return Sweep(point0, point1, radius, layerMask, q, ignoreBody);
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
