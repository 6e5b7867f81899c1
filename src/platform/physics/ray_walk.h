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
// wheels, its probes) or a ray and a sweep (a walker's): each then tests
// only these. A compound's parts
// whose bounds meet the box are found too, with one walk of its tree, when
// they are few: each ray then tests their bounds in a row instead of
// walking the tree again. Both walks go depth first the same way, so a ray
// meets the parts in the order its own walk would, and ties of distance
// fall the same way.
class RayCandidates final {
 public:
  struct Candidate {
    const btCollisionObject* object;
    int firstPart, partCount;  // into parts(); partCount < 0: walk the compound's tree
  };

  // Room for a busy street from the start: the lists are kept and reused,
  // and growing them on some later frame would allocate in it.
  RayCandidates() {
    candidates_.reserve(64);
    parts_.reserve(256);
    stack_.reserve(64);
  }
  void Collect(btCollisionWorld& world, const btVector3& min, const btVector3& max, const QueryFilter& filter);
  const std::vector<Candidate>& candidates() const { return candidates_; }
  const std::vector<const btDbvtNode*>& parts() const { return parts_; }

 private:
  void CollectParts(Candidate& c, const btVector3& min, const btVector3& max);

  std::vector<Candidate> candidates_;
  std::vector<const btDbvtNode*> parts_;
  std::vector<const btDbvtNode*> stack_;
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
  // parts: the compound's leaves that may meet the ray, in its tree's order,
  // or null to walk the tree.
  void TestCompound(const btCollisionObject& o, const btCompoundShape& shape, const btTransform& pose,
                    const btDbvtNode* const* parts = nullptr, int partCount = 0);
  void TestOther(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose, int part);

  btCollisionWorld& world_;
  RayCollector& out_;
  btVector3 from_, to_;
};

}  // namespace eng::physics_detail
