/*
 * Narrows a ray down in stages: bounds first, then the filter, then a test chosen by shape type,
 * with hits handed to the RayCollector. Cast lets the broad phase call process for each object,
 * while CastAmong goes through a list that RayCandidates gathered earlier, and both end in the
 * same shape tests. The collector's m_closestHitFraction is the state they share: it cuts off
 * farther boxes, and at 0 nothing can be nearer, so testing stops. Candidates hold raw pointers to
 * objects and tree leaves, so they must be collected again once the world changes.
 */
#include "platform/physics/ray_walk.h"

#include <utility>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/physics/tree_walk.h"

namespace eng::physics_detail {
namespace {

// The inverse direction and signs a tree walk tests its bounds with; returns
// the ray's length.
btScalar Prepare(const btVector3& from, const btVector3& to, btVector3& inverse, unsigned signs[3]) {
  btVector3 dir = to - from;
  const btScalar length = dir.length();
  // A ray of no length keeps a zero direction, since dividing would give NaN.
  if (length > 0) dir /= length;
  for (int i = 0; i < 3; ++i) {
    // An axis the ray does not move along gets a huge inverse instead of a division by zero. A ray
    // straight down has direction (0, -1, 0), so its inverse is (large, -1, large) and its signs
    // are 0, 1, 0.
    inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    signs[i] = inverse[i] < 0;
  }
  return length;
}

// Hands Bullet's own hits on, naming the compound part they belong to.
struct PartResults final : btCollisionWorld::RayResultCallback {
  // Starting from the collector's fraction keeps Bullet from reporting hits beyond the nearest one
  // so far.
  PartResults(RayCollector& out, int part) : out(out), part(part) {
    m_closestHitFraction = out.m_closestHitFraction;
    m_flags = out.m_flags;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = 0;
    info.m_triangleIndex = part;
    // The info lives on this stack frame, which is enough because the collector reads it during
    // the call. With part -1 whatever Bullet filled in goes through unchanged.
    if (part >= 0) r.m_localShapeInfo = &info;
    out.addSingleResult(r, normalInWorldSpace);
    m_closestHitFraction = out.m_closestHitFraction;
    return m_closestHitFraction;
  }
  RayCollector& out;
  int part;
};

}  // namespace

void RayCandidates::Collect(btCollisionWorld& world, const btVector3& min, const btVector3& max,
                            const QueryFilter& filter) {
  candidates_.clear();
  parts_.clear();
  const btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
  // The broad phase keeps moving and resting objects in separate trees, so both are walked. The
  // cast requires the world to have been built with a btDbvtBroadphase.
  for (btDbvt& tree : static_cast<btDbvtBroadphase*>(world.getBroadphase())->m_sets)
    if (tree.m_root)
      WalkTree(tree.m_root, bounds, stack_, [&](const btDbvtNode* leaf) {
        const auto* o = static_cast<const btCollisionObject*>(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
        if (filter.MayHit(o)) candidates_.push_back({o, 0, -1});
        return true;
      });
  // Parts are gathered in a second pass because that walk uses the same stack_ as the one above.
  for (Candidate& c : candidates_) CollectParts(c, min, max);
}

// Returning early leaves partCount at -1, which tells CastAmong to test the object in the ordinary
// way. A count of 0 is a real answer: no part meets the box, so none is tested.
void RayCandidates::CollectParts(Candidate& c, const btVector3& min, const btVector3& max) {
  // Past this many parts a ray's own walk of the tree is the cheaper test.
  constexpr int kMostParts = 24;
  // Room for rounding: a part the ray's walk would reach must be in the list.
  constexpr btScalar kSlack = 0.1f;
  const btCollisionShape* shape = c.object->getCollisionShape();
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return;
  const btDbvt* tree = static_cast<const btCompoundShape*>(shape)->getDynamicAabbTree();
  if (!tree || !tree->m_root) return;
  // The box in the compound's own space, grown to stay axis aligned there.
  const btTransform toCompound = c.object->getWorldTransform().inverse();
  const btVector3 centre = toCompound * ((min + max) * btScalar(0.5));
  const btVector3 half = (max - min) * btScalar(0.5);
  const btMatrix3x3 abs = toCompound.getBasis().absolute();
  // Each row of the absolute rotation gives the box's reach along one compound axis. Half sizes
  // (2, 1, 0.5) seen from a compound yawed by 90 degrees become (0.5, 1, 2).
  const btVector3 extent(abs[0].dot(half), abs[1].dot(half), abs[2].dot(half));
  const btVector3 slack(kSlack, kSlack, kSlack);
  const btDbvtVolume local = btDbvtVolume::FromMM(centre - extent - slack, centre + extent + slack);
  const size_t first = parts_.size();
  WalkTree(tree->m_root, local, stack_, [&](const btDbvtNode* leaf) {
    parts_.push_back(leaf);
    // The 25th part ends the walk, and the count of 25 then drops the list below.
    return parts_.size() - first <= size_t(kMostParts);
  });
  const int count = int(parts_.size() - first);
  if (count > kMostParts) {
    // Cuts off only this compound's leaves, so the ranges of earlier candidates stay valid.
    parts_.resize(first);
    return;
  }
  // An index rather than a pointer, because parts_ may move in memory as later compounds add to
  // it.
  c.firstPart = int(first);
  c.partCount = count;
}

RayWalk::RayWalk(btCollisionWorld& world, RayCollector& out)
    : world_(world), out_(out), from_(ToBt(out.from)), to_(ToBt(out.to)) {
  // These three are fields of Bullet's callback base, which the broad phase reads during rayTest,
  // so they must be set before Cast.
  m_lambda_max = Prepare(from_, to_, m_rayDirectionInverse, m_signs);
}

void RayWalk::Cast() { world_.getBroadphase()->rayTest(from_, to_, *this); }

void RayWalk::CastAmong(const RayCandidates& candidates) {
  for (const RayCandidates::Candidate& c : candidates.candidates()) {
    const btCollisionObject* o = c.object;
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
    btScalar tmin = 1;
    // The direction was made unit length, so the interval from 0 to m_lambda_max is in world units
    // and covers just the ray.
    if (!btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, tmin, 0, m_lambda_max)) continue;
    if (c.partCount < 0) {
      if (!process(proxy)) return;
      continue;
    }
    if (out_.m_closestHitFraction == 0) return;
    // Collect was given a filter of its own, which need not be this ray's, so the object is judged
    // again.
    if (out_.filter.MayHit(o))
      TestCompound(*o, static_cast<const btCompoundShape&>(*o->getCollisionShape()), o->getWorldTransform(),
                   candidates.parts().data() + c.firstPart, c.partCount);
  }
}

bool RayWalk::process(const btBroadphaseProxy* proxy) {
  if (out_.m_closestHitFraction == 0) return false;
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (out_.filter.MayHit(o)) Test(*o, *o->getCollisionShape(), o->getWorldTransform(), -1);
  return true;
}

void RayWalk::Test(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose, int part) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return TestBox(o, static_cast<const btBoxShape&>(shape), pose, part);
    case COMPOUND_SHAPE_PROXYTYPE:
      // A part of -1 means the object's own shape. Children arrive with their index, so
      // TestCompound never nests and its one stack per thread never serves two walks at once.
      if (part < 0) return TestCompound(o, static_cast<const btCompoundShape&>(shape), pose);
      break;  // a compound inside a compound: Bullet's test
    default:
      break;
  }
  TestOther(o, shape, pose, part);
}

// Clips the ray against the box's three pairs of faces and keeps the latest entry and the earliest
// exit. For a box of half size 1 and a ray from x = -5 to x = 5, a is -5 and d is 10, so it enters
// at 0.4 and leaves at 0.6, with the normal towards -x.
void RayWalk::TestBox(const btCollisionObject& o, const btBoxShape& box, const btTransform& pose, int part) {
  const btTransform toBox = pose.inverse();
  const btVector3 a = toBox * from_, d = toBox * to_ - a;
  const btVector3 half = box.getHalfExtentsWithMargin();
  // Starting exit at the nearest hit so far rejects a box that the ray enters only beyond it.
  btScalar enter = 0, exit = out_.m_closestHitFraction;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces either lies between them all along or misses the box; dividing
    // by d would be meaningless.
    if (btFabs(d[i]) < SIMD_EPSILON) {
      if (a[i] < -half[i] || a[i] > half[i]) return;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    btScalar s = -1;  // entering through the face on the negative side
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    // Entry must come after the start, so a ray that begins on a face, heading in, leaves axis at
    // -1 as one from inside does.
    if (t0 > enter) {
      enter = t0;
      axis = i;
      side = s;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return;
  }
  // A ray starting inside the box does not see it (as Bullet's convex test).
  if (axis < 0) return;
  btVector3 normal(0, 0, 0);
  normal[axis] = side;
  btCollisionWorld::LocalShapeInfo info;
  info.m_shapePart = 0;
  info.m_triangleIndex = part;
  // The normal is already turned into world space here, hence the true passed on below.
  btCollisionWorld::LocalRayResult r(&o, part >= 0 ? &info : nullptr, pose.getBasis() * normal, enter);
  out_.addSingleResult(r, true);
}

void RayWalk::TestCompound(const btCollisionObject& o, const btCompoundShape& shape, const btTransform& pose,
                           const btDbvtNode* const* parts, int partCount) {
  struct Part final : btDbvt::ICollide {
    Part(RayWalk& walk, const btCollisionObject& o, const btCompoundShape& shape, const btTransform& pose)
        : walk(walk), o(o), shape(shape), pose(pose) {}
    void Process(const btDbvtNode* leaf) override { Test(leaf->dataAsInt); }
    void Test(int i) {
      // Children can belong to different colliders, so each is judged by its own index before the
      // costlier shape test.
      if (walk.out_.m_closestHitFraction == 0 || !walk.out_.filter.Accept(&o, i)) return;
      walk.Test(o, *shape.getChildShape(i), pose * shape.getChildTransform(i), i);
    }
    RayWalk& walk;
    const btCollisionObject& o;
    const btCompoundShape& shape;
    const btTransform& pose;
  } part(*this, o, shape, pose);
  const btDbvt* tree = shape.getDynamicAabbTree();
  // Without a tree every child is tested, in index order.
  if (!tree || !tree->m_root) {
    for (int i = 0; i < shape.getNumChildShapes(); ++i) part.Test(i);
    return;
  }
  const btTransform toCompound = pose.inverse();
  const btVector3 a = toCompound * from_, b = toCompound * to_;
  btVector3 inverse;
  unsigned signs[3];
  const btScalar length = Prepare(a, b, inverse, signs);
  const btVector3 none(0, 0, 0);
  if (parts) {
    // Each part's bounds as the tree's walk tests them.
    for (int i = 0; i < partCount; ++i) {
      const btDbvtNode* leaf = parts[i];
      const btVector3 bounds[2] = {leaf->volume.Mins() - none, leaf->volume.Maxs() - none};
      btScalar tmin = 1;
      if (btRayAabb2(a, inverse, signs, bounds, tmin, 0, length)) part.Process(leaf);
    }
    return;
  }
  // Kept from call to call: a tree walk would otherwise build its stack each time.
  static thread_local btAlignedObjectArray<const btDbvtNode*> stack;
  // The two zero vectors are the bounds of a box swept along the walk; a plain ray has no width.
  tree->rayTestInternal(tree->m_root, a, b, inverse, signs, length, none, none, stack, part);
}

void RayWalk::TestOther(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose,
                        int part) {
  PartResults results(out_, part);
  btTransform from, to;
  from.setIdentity();
  to.setIdentity();
  from.setOrigin(from_);
  to.setOrigin(to_);
  // Only the origins of the two transforms matter for a ray. The cast is there because Bullet's
  // signature takes a non-const object.
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&o), &shape, pose, results);
}

}  // namespace eng::physics_detail
