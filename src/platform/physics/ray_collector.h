/*
 * Filters twice and converts once. Bullet asks needsCollision about an object before any shape is
 * tested, then reports each shape hit to addSingleResult, where the exact collider is judged and
 * the hit becomes a RaycastHit in world space. In nearest mode every accepted hit lowers
 * m_closestHitFraction, which shortens the ray for later tests. In list mode the fraction stays
 * put, so hits arrive in the order met, not by distance.
 */
#pragma once
// A Bullet ray callback that keeps the hits a QueryFilter accepts: the
// nearest one, or every one when given a list.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collision.h"
#include "platform/physics/query_filter.h"

namespace eng::physics_detail {

struct RayCollector final : btCollisionWorld::RayResultCallback {
  RayCollector(const QueryFilter& f, const Vector3& from, const Vector3& to,
               std::vector<RaycastHit>* all)
      : filter(f), from(from), to(to), all(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = filter.Accept(r.m_collisionObject, part);
    // Only a strictly closer hit wins, so of two at the same fraction the first one met stays.
    if (!c || (!all && r.m_hitFraction >= m_closestHitFraction)) return m_closestHitFraction;
    RaycastHit hit;
    hit.collider = c;
    hit.point = from + (to - from) * r.m_hitFraction;
    // The fraction runs over the whole ray: 0.25 of a 20 m ray is 5 m.
    hit.distance = glm::length(to - from) * r.m_hitFraction;
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.normal = Vec3::Normalized(ToGlm(n));
    if (all) {
      all->push_back(hit);
    } else {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      nearest = hit;
    }
    return m_closestHitFraction;
  }

  // Held by reference: the filter must outlive the collector.
  const QueryFilter& filter;
  Vector3 from, to;
  std::vector<RaycastHit>* all;
  RaycastHit nearest;
};

}  // namespace eng::physics_detail
