#include "platform/physics/compound_gate.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <LinearMath/btPoolAllocator.h>

#include <algorithm>
#include <vector>

#include "platform/physics/tree_walk.h"

namespace eng::physics_detail {
namespace {

// Slack on the bounds compared here: they are worked out in another order
// than Bullet's, so they may round differently; the slack keeps the gate on
// the safe side of any such rounding.
constexpr btScalar kSlack = 0.01f;

bool Unrotated(const btTransform& t) {
  const btMatrix3x3& b = t.getBasis();
  return b[0] == btVector3(1, 0, 0) && b[1] == btVector3(0, 1, 0) && b[2] == btVector3(0, 0, 1);
}

bool Within(const btDbvtVolume& inner, const btVector3& min, const btVector3& max) {
  return inner.Mins().x() >= min.x() && inner.Mins().y() >= min.y() && inner.Mins().z() >= min.z() &&
         inner.Maxs().x() <= max.x() && inner.Maxs().y() <= max.y() && inner.Maxs().z() <= max.z();
}

bool AnyLeafMeets(const btDbvt& tree, const btDbvtVolume& box) {
  static thread_local std::vector<const btDbvtNode*> stack = [] {
    std::vector<const btDbvtNode*> s;
    s.reserve(256);
    return s;
  }();
  bool met = false;
  WalkTree(tree.m_root, box, stack, [&](const btDbvtNode*) { return !(met = true); });
  return met;
}

// Room around the other side of a pair, in the static compound's frame,
// that holds no child of it: while the other side stays inside, the
// compound's tree need not be walked again. A body walking or driving
// over a group stays a few steps in the room it last had.
struct ClearRoom {
  static constexpr btScalar kReach = 1;  // metres of room sought round the other side

  const btCompoundShape* of = nullptr;
  int revision = 0;
  btVector3 min, max;  // in the compound's frame, where its children stay put
};

// Whether some child of the compound could meet the other shape: the
// other's world bounds against the compound's tree of child bounds. Bullet
// tests a child only when the two world boxes overlap; for a compound that
// is not turned, a child's world box is its tree box moved by the
// compound's position. A turned compound (a body's) is not judged: its
// children's world boxes do not follow from the tree's.
bool MayMeet(const btCollisionObjectWrapper& compoundWrap, const btCollisionObjectWrapper& otherWrap,
             btScalar threshold, ClearRoom& room) {
  const btTransform& pose = compoundWrap.getWorldTransform();
  if (!Unrotated(pose)) return true;
  const auto& compound = static_cast<const btCompoundShape&>(*compoundWrap.getCollisionShape());
  const btDbvt* tree = compound.getDynamicAabbTree();
  if (!tree) return true;
  btVector3 min, max;
  otherWrap.getCollisionShape()->getAabb(otherWrap.getWorldTransform(), min, max);
  const btVector3& origin = pose.getOrigin();
  const btVector3 slack(kSlack + threshold, kSlack + threshold, kSlack + threshold);
  const btDbvtVolume box = btDbvtVolume::FromMM(min - origin - slack, max - origin + slack);
  if (room.of == &compound && room.revision == compound.getUpdateRevision() && Within(box, room.min, room.max))
    return false;
  const btVector3 reach(ClearRoom::kReach, ClearRoom::kReach, ClearRoom::kReach);
  const btDbvtVolume wide = btDbvtVolume::FromMM(box.Mins() - reach, box.Maxs() + reach);
  if (!AnyLeafMeets(*tree, wide)) {
    room = {&compound, compound.getUpdateRevision(), wide.Mins(), wide.Maxs()};
    return false;
  }
  room.of = nullptr;
  return AnyLeafMeets(*tree, box);
}

// Either side may be the compound judged, a static one first; the other
// is then bounded whole (a compound's world box holds all its children's).
bool EitherMayMeet(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, btScalar threshold,
                   ClearRoom& room) {
  const bool still0 = w0->getCollisionObject()->isStaticObject() && Unrotated(w0->getWorldTransform());
  const bool still1 = w1->getCollisionObject()->isStaticObject() && Unrotated(w1->getWorldTransform());
  if (still1 || (!still0 && Unrotated(w1->getWorldTransform()))) return MayMeet(*w1, *w0, threshold, room);
  if (still0 || Unrotated(w0->getWorldTransform())) return MayMeet(*w0, *w1, threshold, room);
  return true;
}

// Convex (or mesh) against compound: its child tests live in the
// algorithm's array of child algorithms, one per child index.
class GatedCompound final : public btCompoundCollisionAlgorithm {
 public:
  using btCompoundCollisionAlgorithm::btCompoundCollisionAlgorithm;

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    const btCollisionObjectWrapper* compound = m_isSwapped ? w1 : w0;
    const btCollisionObjectWrapper* other = m_isSwapped ? w0 : w1;
    if (!hasChildren_ && !MayMeet(*compound, *other, result->m_closestPointDistanceThreshold, room_)) return;
    btCompoundCollisionAlgorithm::processCollision(w0, w1, info, result);
    hasChildren_ = HasChildren();
  }

 private:
  bool HasChildren() const {
    for (int i = 0; i < m_childCollisionAlgorithms.size(); ++i)
      if (m_childCollisionAlgorithms[i]) return true;
    return false;
  }

  bool hasChildren_ = false;  // child tests left by the last of Bullet's runs
  ClearRoom room_;
};

// Compound against compound: its child tests keep a contact manifold each,
// so a pair without manifolds has no child tests to carry on.
class GatedCompoundCompound final : public btCompoundCompoundCollisionAlgorithm {
 public:
  using btCompoundCompoundCollisionAlgorithm::btCompoundCompoundCollisionAlgorithm;

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    if (HasChildren() || EitherMayMeet(w0, w1, result->m_closestPointDistanceThreshold, room_))
      btCompoundCompoundCollisionAlgorithm::processCollision(w0, w1, info, result);
  }

 private:
  bool HasChildren() {
    static thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    getAllContactManifolds(manifolds);
    return manifolds.size() > 0;
  }

  ClearRoom room_;
};

// Makes a gated algorithm in Bullet's pool; `swapped` says the compound is
// the pair's second object.
template <class Gated>
struct GateCreateFunc final : btCollisionAlgorithmCreateFunc {
  explicit GateCreateFunc(bool swapped = false) { m_swapped = swapped; }
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* w0,
                                                 const btCollisionObjectWrapper* w1) override {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Gated));
    return new (mem) Gated(ci, w0, w1, m_swapped);
  }
};

constexpr int kGateSize = static_cast<int>(std::max(sizeof(GatedCompound), sizeof(GatedCompoundCompound)));

}  // namespace

btDefaultCollisionConstructionInfo RoomForCompoundGates() {
  btDefaultCollisionConstructionInfo info;
  info.m_customCollisionAlgorithmMaxElementSize = kGateSize;
  return info;
}

bool UseCompoundGates(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
  // Bullet's pool of pair algorithms has room for the largest it was told of.
  if (config.getCollisionAlgorithmPool()->getElementSize() < kGateSize) return false;
  static GateCreateFunc<GatedCompound> compound(false), swapped(true);
  static GateCreateFunc<GatedCompoundCompound> compoundCompound;
  btCollisionAlgorithmCreateFunc* bulletsCompound = config.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
  btCollisionAlgorithmCreateFunc* bulletsSwapped = config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE);
  btCollisionAlgorithmCreateFunc* bulletsBoth =
      config.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE);
  for (int i = 0; i < MAX_BROADPHASE_COLLISION_TYPES; ++i)
    for (int j = 0; j < MAX_BROADPHASE_COLLISION_TYPES; ++j) {
      btCollisionAlgorithmCreateFunc* f = config.getCollisionAlgorithmCreateFunc(i, j);
      if (f == bulletsBoth) dispatcher.registerCollisionCreateFunc(i, j, &compoundCompound);
      else if (f == bulletsCompound) dispatcher.registerCollisionCreateFunc(i, j, &compound);
      else if (f == bulletsSwapped) dispatcher.registerCollisionCreateFunc(i, j, &swapped);
    }
  return true;
}

}  // namespace eng::physics_detail
