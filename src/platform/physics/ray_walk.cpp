#include "platform/physics/ray_walk.h"

#include <utility>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace eng::physics_detail {
namespace {

// The inverse direction and signs a tree walk tests its bounds with; returns
// the ray's length.
btScalar Prepare(const btVector3& from, const btVector3& to, btVector3& inverse, unsigned signs[3]) {
  btVector3 dir = to - from;
  const btScalar length = dir.length();
  if (length > 0) dir /= length;
  for (int i = 0; i < 3; ++i) {
    inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    signs[i] = inverse[i] < 0;
  }
  return length;
}

// Hands Bullet's own hits on, naming the compound part they belong to.
struct PartResults final : btCollisionWorld::RayResultCallback {
  PartResults(RayCollector& out, int part) : out(out), part(part) {
    m_closestHitFraction = out.m_closestHitFraction;
    m_flags = out.m_flags;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = 0;
    info.m_triangleIndex = part;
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
  objects_.clear();
  filter_ = &filter;
  const btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
  for (btDbvt& tree : static_cast<btDbvtBroadphase*>(world.getBroadphase())->m_sets)
    if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, bounds, stack_, *this);
}

void RayCandidates::Process(const btDbvtNode* leaf) {
  const auto* o = static_cast<const btCollisionObject*>(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
  if (filter_->MayHit(o)) objects_.push_back(o);
}

RayWalk::RayWalk(btCollisionWorld& world, RayCollector& out)
    : world_(world), out_(out), from_(ToBt(out.from)), to_(ToBt(out.to)) {
  m_lambda_max = Prepare(from_, to_, m_rayDirectionInverse, m_signs);
}

void RayWalk::Cast() { world_.getBroadphase()->rayTest(from_, to_, *this); }

void RayWalk::CastAmong(const RayCandidates& candidates) {
  for (const btCollisionObject* o : candidates.objects()) {
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
    btScalar tmin = 1;
    if (btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, tmin, 0, m_lambda_max)) process(proxy);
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
      if (part < 0) return TestCompound(o, static_cast<const btCompoundShape&>(shape), pose);
      break;  // a compound inside a compound: Bullet's test
    default:
      break;
  }
  TestOther(o, shape, pose, part);
}

void RayWalk::TestBox(const btCollisionObject& o, const btBoxShape& box, const btTransform& pose, int part) {
  const btTransform toBox = pose.inverse();
  const btVector3 a = toBox * from_, d = toBox * to_ - a;
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = 0, exit = out_.m_closestHitFraction;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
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
  btCollisionWorld::LocalRayResult r(&o, part >= 0 ? &info : nullptr, pose.getBasis() * normal, enter);
  out_.addSingleResult(r, true);
}

void RayWalk::TestCompound(const btCollisionObject& o, const btCompoundShape& shape, const btTransform& pose) {
  struct Part final : btDbvt::ICollide {
    Part(RayWalk& walk, const btCollisionObject& o, const btCompoundShape& shape, const btTransform& pose)
        : walk(walk), o(o), shape(shape), pose(pose) {}
    void Process(const btDbvtNode* leaf) override { Test(leaf->dataAsInt); }
    void Test(int i) {
      if (walk.out_.m_closestHitFraction == 0 || !walk.out_.filter.Accept(&o, i)) return;
      walk.Test(o, *shape.getChildShape(i), pose * shape.getChildTransform(i), i);
    }
    RayWalk& walk;
    const btCollisionObject& o;
    const btCompoundShape& shape;
    const btTransform& pose;
  } part(*this, o, shape, pose);
  const btDbvt* tree = shape.getDynamicAabbTree();
  if (!tree || !tree->m_root) {
    for (int i = 0; i < shape.getNumChildShapes(); ++i) part.Test(i);
    return;
  }
  const btTransform toCompound = pose.inverse();
  const btVector3 a = toCompound * from_, b = toCompound * to_;
  btVector3 inverse;
  unsigned signs[3];
  const btScalar length = Prepare(a, b, inverse, signs);
  // Kept from call to call: a tree walk would otherwise build its stack each time.
  static thread_local btAlignedObjectArray<const btDbvtNode*> stack;
  const btVector3 none(0, 0, 0);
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
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&o), &shape, pose, results);
}

}  // namespace eng::physics_detail
