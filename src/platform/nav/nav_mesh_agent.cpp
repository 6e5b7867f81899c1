#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_world.h"

namespace eng {
namespace {

constexpr float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};
constexpr float kFollowSlack = 1.0f;  // metres between a followed body and its mesh point
constexpr float kCornersRefresh = 0.3f;  // metres gone before the corners are found again
constexpr float kCornerNear = 1.0f;      // within this of the first corner they are found every update
constexpr float kReturnRate = 2.0f;      // per metre a followed body stands off the mesh

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void NavMeshAgent::Awake() {
  corridor_.init(kMaxPath);
  position_ = written_ = transform().position();
}

// A failed placement leaves a corridor of one empty polygon: not on the mesh.
bool NavMeshAgent::isOnNavMesh() const {
  return generation_ == NavWorld::Get().generation && corridor_.getFirstPoly() != 0;
}

bool NavMeshAgent::NearestPoly(const Vector3& near, dtPolyRef& ref, float p[3]) const {
  NavWorld& w = NavWorld::Get();
  if (!w.query) return false;
  ref = 0;
  return dtStatusSucceed(w.query->findNearestPoly(&near.x, kPlaceExtents, &Filter(), &ref, p)) && ref;
}

bool NavMeshAgent::PlaceOnMesh(const Vector3& near) {
  dtPolyRef ref = 0;
  float p[3];
  if (NearestPoly(near, ref, p)) {
    PlaceAt(ref, p);
    return true;
  }
  generation_ = NavWorld::Get().generation;
  hasPath_ = false;
  corridor_.reset(0, &near.x);
  Placed();
  return false;
}

void NavMeshAgent::PlaceAt(dtPolyRef ref, const float p[3]) {
  generation_ = NavWorld::Get().generation;
  hasPath_ = false;
  corridor_.reset(ref, p);
  position_ = {p[0], p[1], p[2]};
  Placed();
}

void NavMeshAgent::Placed() {
  cornersStale_ = true;
  followedInside_ = false;
}

const dtQueryFilter& NavMeshAgent::Filter() const {
  if (!filterMade_ || filterMask_ != areaMask) {
    filter_ = FilterFor(areaMask);
    filterMask_ = areaMask;
    filterMade_ = true;
  }
  return filter_;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isOnNavMesh() && !PlaceOnMesh(position_)) return false;
  destination_ = target;
  pathPending_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  pathPending_ = hasPath_ = false;
  remaining_ = Mathf::Infinity;
  desired_ = {0, 0, 0};
  if (isOnNavMesh()) corridor_.reset(corridor_.getFirstPoly(), &position_.x);
  Placed();
}

bool NavMeshAgent::Warp(const Vector3& p) {
  velocity_ = desired_ = {0, 0, 0};
  pathPending_ = false;
  remaining_ = Mathf::Infinity;
  if (!PlaceOnMesh(p)) return false;
  if (updatePosition) {
    written_ = position_ + Vector3(0, baseOffset, 0);
    transform().SetPosition(written_);
  }
  return true;
}

void NavMeshAgent::PlanPath() {
  pathPending_ = false;
  NavWorld& w = NavWorld::Get();
  const dtQueryFilter& filter = Filter();
  dtPolyRef endRef = 0;
  float end[3];
  const float ext[3] = {2.0f, 4.0f, 2.0f};
  if (dtStatusFailed(w.query->findNearestPoly(&destination_.x, ext, &filter, &endRef, end)) || !endRef) {
    hasPath_ = false;
    return;
  }
  int n = 0;
  const float* start = corridor_.getPos();
  w.query->findPath(corridor_.getFirstPoly(), endRef, start, end, &filter, pathBuffer_.data(), &n, kMaxPath);
  if (n == 0) {
    hasPath_ = false;
    return;
  }
  // A partial path ends at the point of its last polygon nearest the goal.
  if (pathBuffer_[size_t(n - 1)] != endRef)
    w.query->closestPointOnPoly(pathBuffer_[size_t(n - 1)], end, end, nullptr);
  corridor_.setCorridor(end, pathBuffer_.data(), n);
  hasPath_ = true;
  Placed();
}

Vector3 NavMeshAgent::AvoidObstacles(Vector3 dir) const {
  constexpr float kLookAhead = 1.5f;
  for (const NavMeshObstacle* o : NavWorld::Get().obstacles) {
    if (&o->gameObject() == &gameObject()) continue;
    Vector3 to = Flat(o->worldCenter() - position_);
    float d = glm::length(to);
    float clear = o->radius + radius;
    if (d < 1e-4f || d > clear + kLookAhead || glm::dot(to, dir) <= 0) continue;
    Vector3 side{-dir.z, 0, dir.x};
    if (glm::dot(side, to) > 0) side = -side;  // turn away from it
    float weight = 1.0f - std::clamp((d - clear) / kLookAhead, 0.0f, 1.0f);
    dir = glm::normalize(dir + side * (2.0f * weight));
  }
  return dir;
}

bool NavMeshAgent::CornersStale() const {
  if (cornersStale_ || corridor_.getFirstPoly() != cornersPoly_ || corridor_.getPathCount() != cornersPathCount_)
    return true;
  if (glm::length(Flat(position_ - cornersFrom_)) > kCornersRefresh) return true;
  return cornerCount_ > 0 && glm::length(Flat(Vector3(corners_[0], corners_[1], corners_[2]) - position_)) < kCornerNear;
}

void NavMeshAgent::SteerAndMeasure() {
  desired_ = {0, 0, 0};
  remaining_ = Mathf::Infinity;
  toGo_ = 0;
  if (!hasPath_) return;
  if (CornersStale()) {
    cornerCount_ = corridor_.findCorners(corners_.data(), cornerFlags_.data(), cornerPolys_.data(), kMaxCorners,
                                         NavWorld::Get().query, &Filter());
    cornersStale_ = false;
    cornersPoly_ = corridor_.getFirstPoly();
    cornersPathCount_ = corridor_.getPathCount();
    cornersFrom_ = position_;
  }
  float remaining = 0;
  Vector3 from = position_;
  for (int i = 0; i < cornerCount_; ++i) {
    Vector3 c{corners_[size_t(i) * 3], corners_[size_t(i) * 3 + 1], corners_[size_t(i) * 3 + 2]};
    remaining += glm::length(Flat(c - from));
    from = c;
  }
  bool endInSight = cornerCount_ > 0 && (cornerFlags_[size_t(cornerCount_ - 1)] & DT_STRAIGHTPATH_END);
  if (!endInSight) {
    const float* t = corridor_.getTarget();
    remaining += glm::length(Flat(Vector3(t[0], t[1], t[2]) - from));
  }
  remaining_ = remaining;
  if (cornerCount_ == 0 || remaining <= stoppingDistance) return;

  Vector3 corner{corners_[0], corners_[1], corners_[2]};
  Vector3 to = Flat(corner - position_);
  if (glm::length(to) < 1e-4f) return;
  // A followed body beside the mesh (a kerb's width out, say) is led back
  // onto it, rather than along the edge where its mesh point stays.
  if (followed_) to = glm::normalize(to) + Flat(position_ - *followed_) * kReturnRate;
  float want = speed;
  toGo_ = endInSight ? remaining - stoppingDistance : Mathf::Infinity;
  if (autoBraking && endInSight) {
    // Ease in over the braking distance, but keep a creep so it arrives.
    float brake = std::max(0.5f, speed * speed / (2.0f * std::max(acceleration, 0.01f)));
    want *= std::clamp(toGo_ / brake, 0.15f, 1.0f);
  }
  desired_ = AvoidObstacles(glm::normalize(to)) * want;
}

void NavMeshAgent::Move(float dt) {
  Vector3 target = isStopped ? Vector3{0, 0, 0} : desired_;
  Vector3 dv = target - velocity_;
  float maxDv = acceleration * dt;
  float len = glm::length(dv);
  velocity_ = len <= maxDv ? target : velocity_ + dv * (maxDv / len);
  float step = glm::length(velocity_) * dt;
  if (step < 1e-6f) return;
  // Never past the stopping point in one frame.
  Vector3 next = position_ + velocity_ * (dt * std::min(1.0f, std::max(toGo_, 0.0f) / step));
  corridor_.movePosition(&next.x, NavWorld::Get().query, &Filter());
  const float* p = corridor_.getPos();
  position_ = {p[0], p[1], p[2]};
  followedInside_ = false;
}

void NavMeshAgent::FollowTransform() {
  const Vector3 body = transform().position() - Vector3(0, baseOffset, 0);
  // The search along the surface goes by the ground plane alone.
  const bool still = followedInside_ && followed_ && body.x == followed_->x && body.z == followed_->z;
  followed_ = body;
  if (still && isOnNavMesh()) return;
  if (isOnNavMesh()) {
    corridor_.movePosition(&body.x, NavWorld::Get().query, &Filter());
    const float* p = corridor_.getPos();
    position_ = {p[0], p[1], p[2]};
    followedInside_ = p[0] == body.x && p[2] == body.z;
    // Pushed well off the mesh or through a wall: start again from the
    // nearest mesh point, keeping the goal. Thrown out of reach of any (a
    // car's hit can throw a body into the road), the agent stays at the
    // point the body left the mesh from, and the steering leads it back.
    dtPolyRef ref = 0;
    float nearest[3];
    if (glm::length(Flat(position_ - body)) > kFollowSlack && NearestPoly(body, ref, nearest)) {
      const bool hadGoal = pathPending_ || hasPath_;
      PlaceAt(ref, nearest);
      pathPending_ = hadGoal;
    }
  } else {
    position_ = body;
  }
}

void NavMeshAgent::Update() {
  const bool follow = followTransform && !updatePosition;
  if (follow) FollowTransform();
  else followed_.reset();
  // Someone else moved the transform (a teleport, physics): follow it.
  if (updatePosition && glm::distance(transform().position(), written_) > 0.01f) {
    position_ = transform().position() - Vector3(0, baseOffset, 0);
    if (isOnNavMesh()) corridor_.movePosition(&position_.x, NavWorld::Get().query, &Filter());
    followedInside_ = false;
  }
  if (!isOnNavMesh()) {
    bool hadGoal = pathPending_ || hasPath_;
    if (!PlaceOnMesh(position_)) {
      velocity_ = desired_ = {0, 0, 0};
      return;
    }
    pathPending_ = hadGoal;
  }
  if (pathPending_) PlanPath();
  SteerAndMeasure();
  if (follow) {
    velocity_ = isStopped ? Vector3{0, 0, 0} : desired_;
    return;
  }
  Move(Time::deltaTime);

  if (updatePosition) {
    written_ = position_ + Vector3(0, baseOffset, 0);
    transform().SetPosition(written_);
  }
  Vector3 flat = Flat(velocity_);
  if (updateRotation && glm::length(flat) > 0.1f) {
    Quaternion want = Quat::LookRotation(glm::normalize(flat));
    transform().SetRotation(Quat::RotateTowards(transform().rotation(), want, angularSpeed * Time::deltaTime));
  }
}

}  // namespace eng
