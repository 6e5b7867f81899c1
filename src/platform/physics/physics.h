#pragma once
// Scene queries and global physics settings. Queries see the world as of
// the last physics step, plus colliders added or changed since.
#include <cstdint>
#include <vector>

#include "platform/core/math/math.h"
#include "platform/physics/collision.h"

namespace eng {

struct QueryMemoPair;

class Physics {
 public:
  static inline Vector3 gravity{0, -9.81f, 0};
  static inline bool queriesHitTriggers = true;

  // Nearest hit along dir (normalised here) within maxDistance.
  static bool Raycast(const Vector3& origin, const Vector3& dir, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = LayerMask::All,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& dir,
                      float maxDistance = Mathf::Infinity, int layerMask = LayerMask::All,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit,
                       int layerMask = LayerMask::All,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Rays that lie close together (a car's probes), cast with one walk of the
  // broad phase for all: found[i] tells whether ray i hit, hits[i] where.
  struct Probe {
    Vector3 origin, dir;
    float maxDistance;
  };
  static void Raycasts(const Probe* probes, int count, RaycastHit* hits, bool* found,
                       int layerMask = LayerMask::All,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // The same rays and, from that one walk, whether the capsule round the
  // segment point0-point1 touches a collider on its own layers, other than
  // ignoreBody's (as OverlapCapsule would find one): a traffic car's probes
  // and its look for people in its way.
  struct CapsuleProbe {
    Vector3 point0, point1;
    float radius;
    int layerMask;
    const Rigidbody* ignoreBody;
  };
  static bool RaycastsAndCapsule(const Probe* probes, int count, RaycastHit* hits, bool* found, int layerMask,
                                 QueryTriggerInteraction q, const CapsuleProbe& capsule);
  // Every hit, nearest first; returns their count (out is replaced).
  static int RaycastAll(const Vector3& origin, const Vector3& dir, std::vector<RaycastHit>& out,
                        float maxDistance, int layerMask = LayerMask::All,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // A sphere swept from origin along dir; hit.distance is how far it travelled.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& dir, RaycastHit& hit,
                         float maxDistance, int layerMask = LayerMask::All,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere, in creation order (out is
  // replaced). ignoreBody's colliders are skipped (a walker's own capsule).
  static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                           int layerMask = LayerMask::All,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal,
                           const Rigidbody* ignoreBody = nullptr);
  // The same for the capsule around the segment point0-point1: what a
  // sphere swept along the segment would pass through.
  static int OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                            std::vector<Collider*>& out, int layerMask = LayerMask::All,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal,
                            const Rigidbody* ignoreBody = nullptr);

  // Whether a sphere swept from point0 to point1 meets a collider it does
  // not already touch at point0: what it starts on (the ground under a
  // walker's feet) never counts.
  static bool SweepMeetsNew(const Vector3& point0, const Vector3& point1, float radius,
                            int layerMask = LayerMask::All,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal,
                            const Rigidbody* ignoreBody = nullptr);
  // A walker's two probes of a step: a ray from rayOrigin along rayDir over
  // rayLength (as Raycast) and a sphere swept from sweepFrom to sweepTo (as
  // SweepMeetsNew), both on layerMask and looking through ignoreBody. They
  // are answered from one walk of the world, and remembered together: asked
  // again from the same place, the memo answers while nothing in the
  // probes' box has changed (see query_memo.h).
  struct FootProbes {
    Vector3 rayOrigin, rayDir;
    float rayLength;
    QueryTriggerInteraction rayTriggers;
    Vector3 sweepFrom, sweepTo;
    float sweepRadius;
    QueryTriggerInteraction sweepTriggers;
    int layerMask;
    const Rigidbody* ignoreBody;
  };
  struct FootAnswers {
    bool grounded = false;
    RaycastHit ground;  // the ray's nearest hit, when grounded
    bool headroomBlocked = false;
  };
  static void WalkProbes(const FootProbes& probes, FootAnswers& out, QueryMemoPair& memo);

  // Layer collision matrix (layers 0..31). A change applies to pairs that
  // come into contact afterwards.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  // Every layer collides with every layer again (tests).
  static void ResetLayerCollisions();
  // Whether a query with this policy sees trigger colliders.
  static bool QueryHitsTriggers(QueryTriggerInteraction q);
};

}  // namespace eng
