#pragma once
// Casts a ray through Bullet's broad phase and tests what it meets for a
// RayCollector. Boxes, alone or as parts of a compound, take an exact slab
// test; compounds are walked through their own tree with a stack kept from
// call to call and each part is judged by the filter before it is tested;
// any other shape takes Bullet's own ray test. Bullet's path would test a
// box by a convex cast and build a stack for every compound it meets: the
// wheels and the traffic probes cast thousands of rays a second.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/physics/query_filter.h"
#include "platform/physics/ray_collector.h"

namespace eng::physics_detail {

// The objects a filter may hit whose bounds meet a box, found with one walk
// of the broad phase, for several rays cast inside that box (a car's
// wheels, its probes): each ray then tests only these.
class RayCandidates final : public btDbvt::ICollide {
 public:
  void Collect(btCollisionWorld& world, const btVector3& min, const btVector3& max, const QueryFilter& filter);
  const std::vector<const btCollisionObject*>& objects() const { return objects_; }

  void Process(const btDbvtNode* leaf) override;

 private:
  std::vector<const btCollisionObject*> objects_;
  const QueryFilter* filter_ = nullptr;
  btAlignedObjectArray<const btDbvtNode*> stack_;
};

class RayWalk final : public btBroadphaseRayCallback {
 public:
  RayWalk(btCollisionWorld& world, RayCollector& out);
  void Cast();
  // The same ray tested against candidates collected for a box it lies in.
  void CastAmong(const RayCandidates& candidates);

  bool process(const btBroadphaseProxy* proxy) override;

 private:
  void Test(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose, int part);
  void TestBox(const btCollisionObject& o, const btBoxShape& box, const btTransform& pose, int part);
  void TestCompound(const btCollisionObject& o, const btCompoundShape& shape, const btTransform& pose);
  void TestOther(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose, int part);

  btCollisionWorld& world_;
  RayCollector& out_;
  btVector3 from_, to_;
};

}  // namespace eng::physics_detail
