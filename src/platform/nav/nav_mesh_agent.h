#pragma once
// A character that finds its way over the navigation mesh. Setting a
// destination plans a path on the agent's next update (pathPending until
// then); every update the agent steers along the path's corners, stays on
// the mesh and, with updatePosition, moves its transform there.
#include <DetourNavMesh.h>
#include <DetourPathCorridor.h>

#include <array>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math/math.h"

namespace eng {

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;            // m/s
  float angularSpeed = 120.0f;   // degrees per second (rotation update)
  float acceleration = 8.0f;     // m/s²
  float stoppingDistance = 0.0f;
  float radius = 0.5f;           // for steering around obstacles
  float baseOffset = 0.0f;       // transform height above the mesh
  bool autoBraking = true;       // slow down on the last stretch
  bool updatePosition = true;
  bool updateRotation = true;
  // With updatePosition off: the agent's position follows its transform
  // every update (something else, such as root motion, moves the body) and
  // the agent only steers.
  bool followTransform = false;
  bool isStopped = false;        // holds the agent; the path and desired velocity remain
  int areaMask = -1;

  bool SetDestination(const Vector3& target);  // false when the agent is off the mesh
  void ResetPath();
  bool Warp(const Vector3& position);           // jumps to the nearest mesh point

  Vector3 destination() const { return destination_; }
  bool pathPending() const { return pathPending_; }
  bool hasPath() const { return hasPath_; }
  bool isOnNavMesh() const;
  // Along the path from the agent to its end; Infinity while no path is known.
  float remainingDistance() const { return remaining_; }
  // The velocity the agent wants along its path (also while stopped).
  Vector3 desiredVelocity() const { return desired_; }
  Vector3 velocity() const { return velocity_; }
  // The simulated position (the transform follows it with updatePosition).
  Vector3 nextPosition() const { return position_; }

  void Awake() override;
  void Update() override;

 private:
  static constexpr int kMaxPath = 256;
  static constexpr int kMaxCorners = 8;

  bool NearestPoly(const Vector3& near, dtPolyRef& ref, float p[3]) const;
  bool PlaceOnMesh(const Vector3& near);
  void PlaceAt(dtPolyRef ref, const float p[3]);
  void PlanPath();
  void SteerAndMeasure();
  Vector3 AvoidObstacles(Vector3 dir) const;
  void Move(float dt);
  void FollowTransform();
  bool CornersStale() const;
  const dtQueryFilter& Filter() const;  // for areaMask
  void Placed();                        // the corridor was set anew

  dtPathCorridor corridor_;
  std::array<dtPolyRef, kMaxPath> pathBuffer_{};
  std::array<float, kMaxCorners * 3> corners_{};
  std::array<unsigned char, kMaxCorners> cornerFlags_{};
  std::array<dtPolyRef, kMaxCorners> cornerPolys_{};
  int cornerCount_ = 0;
  // Where the corners were last found: along a straight stretch they stay
  // the same, so they are found again only when the corridor changes, the
  // agent has gone a little way, or it nears the first corner.
  bool cornersStale_ = true;
  dtPolyRef cornersPoly_ = 0;
  int cornersPathCount_ = 0;
  Vector3 cornersFrom_{0, 0, 0};
  int generation_ = -1;  // of the mesh the corridor refers to
  Vector3 position_{0, 0, 0};
  // While following its transform: the body's place, so that a body beside
  // the mesh is steered back onto it.
  std::optional<Vector3> followed_;
  // The body stood inside the corridor's first polygon at the last follow,
  // and the corridor has not changed since: following the same place again
  // would find the same point (a standing person need not search).
  bool followedInside_ = false;
  mutable dtQueryFilter filter_;
  mutable int filterMask_ = 0;
  mutable bool filterMade_ = false;
  Vector3 written_{0, 0, 0};  // last position written to the transform
  Vector3 destination_{0, 0, 0};
  Vector3 desired_{0, 0, 0};
  Vector3 velocity_{0, 0, 0};
  float remaining_ = Mathf::Infinity;
  float toGo_ = 0;  // path length left before the stopping distance
  bool pathPending_ = false;
  bool hasPath_ = false;
};

}  // namespace eng
