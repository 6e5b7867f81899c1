#include "vehicle/AIVehicle.h"

#include <cmath>
#include <cstdlib>

#include "people/AIContoller.h"
#include "people/Node.h"
#include "people/WaysControl.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math/math.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace game {

using eng::Mathf::Clamp;
using eng::Mathf::MoveTowards;
using eng::Mathf::SmoothStep;

namespace {

// A way node's name read as a whole number; false when it is none.
bool NodeNumber(const std::string& name, long& number) {
  if (name.empty()) return false;
  char* end = nullptr;
  number = std::strtol(name.c_str(), &end, 10);
  return end && *end == '\0';
}

}  // namespace

void AIVehicle::Start() {
  if (AIContoller* population = AIContoller::manager.get()) player = population->player;
  body_ = GetComponent<eng::Rigidbody>();
  forwardSpeed *= eng::Random::Range(0.8f, 1.2f);
  currentFwdSpeed = forwardSpeed;
  if (vehicleStatus == VehicleStatus::AI) {
    AIActive = true;
    const Node* n = currentNode ? currentNode->GetComponent<Node>() : nullptr;
    oneWay = n && n->mode == "OnWay";
  } else {
    AIActive = false;
  }
}

void AIVehicle::Update() {
  // A car built without a probe point (no traffic template) only carries its record.
  if (!AIActive || !raycastPoint) return;
  const float dt = eng::Time::deltaTime;

  // 1. Reset.
  AIBrake = false;
  trafficStop = false;
  queued_ = false;
  currentFwdSpeed = forwardSpeed;
  if (raycastSteer != 0) raycastSteer = SmoothStep(raycastSteer, 0, dt * 10);
  float leftPush = 0, rightPush = 0;
  bool blocked = false;

  // 2. Probes.
  const bool people = CastProbes(blocked, leftPush, rightPush);

  // 3. The player close by, and people in the car's way.
  if (player && eng::Vec3::Distance(player->position(), raycastPoint->position()) < kPlayerBrakeDistance)
    AIBrake = true;
  if (people) {
    AIBrake = true;
    blocked = true;
  }

  // Backing away from what it was pushing against counts as blocked.
  if (backingOff_ > 0) {
    backingOff_ = MoveTowards(backingOff_, 0, dt);
    blocked = true;
  }

  // 4 … 8.
  BlockedMode(blocked);
  DriveCommand();
  Steering(leftPush, rightPush);
  AIControl();
  GiveWay();
  SlowForJunction();
  WatchStandstill(blocked, dt);
  TargetAngle();
}

bool AIVehicle::CastProbes(bool& blocked, float& leftPush, float& rightPush) {
  const eng::Transform& from = *raycastPoint;
  eng::Physics::Probe rays[5];
  for (int i = 0; i < 5; ++i) {
    const Probe& p = kProbes[i];
    // Level: the body pitches a degree or two as the car speeds up or
    // brakes, and a probe tilted so passes under or over the car ahead
    // from about ten metres on.
    eng::Vector3 dir = from.TransformDirection({p.xFactor * rayCastAngle, 0, p.zFactor * rayCastLentgh});
    dir.y = 0;
    rays[i] = {from.TransformPoint({p.originX, 0, 0}), dir, p.zFactor * rayCastLentgh};
  }
  eng::RaycastHit hits[5];
  bool found[5];
  bool people = false;
  if (peopleMask)
    people = eng::Physics::RaycastsAndCapsule(rays, 5, hits, found, layerMask, eng::QueryTriggerInteraction::Ignore,
                                              PeopleProbe());
  else
    eng::Physics::Raycasts(rays, 5, hits, found, layerMask, eng::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < 5; ++i) {
    if (found[i]) ReactToProbe(i, hits[i], blocked, leftPush, rightPush);
    // The backward probe goes between the angled and the wide probes. A car
    // that cannot back up further stops and tries forward again.
    if (i == 2 && CastBackProbe()) {
      AIBrake = true;
      EndBackingUp();
    }
  }
  return people;
}

void AIVehicle::ReactToProbe(int index, const eng::RaycastHit& hit, bool& blocked, float& leftPush,
                             float& rightPush) {
  const float d = hit.distance;
  // Scenery (anything without a body) counts only close by.
  if (d > kSceneryReach && !hit.rigidbody()) return;
  // Backing up, a hit ahead still blocks and pushes but does not brake:
  // braking cuts the motor and the car would never move off.
  const bool backingUp = stopTimer == kBackingUp;
  eng::GameObject& root = hit.collider->transform().root().gameObject();
  const AIVehicle* other = root.GetComponent<AIVehicle>();
  if (other == this) other = nullptr;
  // Crossing a junction, it passes the cars waiting at its other ways' stop
  // lines: they stand until it has crossed.
  if (other && crossing_ && other->nextNode.get() == &crossingAt_->transform() && (other->trafficStop || other->queued_))
    return;
  const bool traffic = other && InTraffic(*other);
  // A person in the way is waited for: swerving round at speed would miss
  // one who steps aside the same way.
  const bool person = peopleMask & (1 << hit.collider->gameObject().layer);
  // A car in traffic going this way (within 120 degrees) in front of this
  // one is followed, not steered round: steering aside would lose it from
  // the probes, and the car would drive on into it.
  const bool sameWay = other && std::fabs(glm::dot(transform().rotation(), root.transform().rotation())) > 0.5f;
  const eng::Vector3 at = transform().InverseTransformPoint(root.transform().position());
  const bool following = sameWay && traffic && at.z > std::fabs(at.x);
  const bool keepLine = following || person;
  // A parked car on a two-way road is passed on the side of the road line:
  // pushed off it towards the kerb, a car would wedge itself between the two.
  const bool parked = other && !traffic && widthDistance > 0;
  // Round anything else standing in the way (a parked car) the car creeps
  // while it is beyond the near-hit distance: stopped dead it would never
  // get round. For a person it stops.
  const bool creep = !traffic && !person && d >= kSceneryReach && vehicleSpeed <= kCreepSpeed;
  // The car followed brakes this one only within the following gap, once
  // in line behind it: it draws up behind, a car length and a bit when
  // both stand. Out of line it hangs back, or it would draw up beside.
  const bool gapLeft = following && std::fabs(at.x) < kInLine && d >= FollowingGap(*other);
  if (!backingUp && !creep && !gapLeft) AIBrake = true;
  // In line behind it, in its lane: two cars in one lane at different
  // offsets would draw up beside each other.
  if (following && other->nextNode == nextNode) widthDistance = other->widthDistance;
  // Backing up ends once nothing is near: far hits would keep it reversing
  // for the probes' whole reach.
  if (!backingUp || d < kSceneryReach) blocked = true;
  // The pushes grow as the hit comes closer, on the probes' own length scale.
  const float scaled = d / rayCastLentgh;
  switch (index) {
    case 0:
    case 3:
      if (vehicleSpeed > 10) currentFwdSpeed -= 1;
      if (!keepLine && !parked) leftPush = 10 - scaled;
      if (d < 0.5f) StartWaiting(eng::Random::Range(2.0f, 5.0f));
      break;
    case 2:
    case 4:
      if (vehicleSpeed > 10) currentFwdSpeed -= 1;
      if (!keepLine) rightPush = scaled - 10;
      if (d < 0.5f) StartWaiting(eng::Random::Range(2.5f, 5.0f));
      break;
    default:
      // Drawn up behind the car it follows, it waits in line instead.
      if (d < 5 && !following) StartWaiting(eng::Random::Range(5.0f, 10.0f));
      // Round what stands ahead on the side of the road line: on a two-way
      // road the car keeps right of the line, and steering further right
      // would take it onto the pavement.
      if (!keepLine) {
        if (widthDistance > 0) rightPush = -5;
        else leftPush = 5;
      }
      break;
  }
  // Queueing behind a car held at a light, or standing in the queue behind
  // one: copy its brake.
  if (sameWay && (other->trafficStop || other->queued_) && !backingUp) {
    if (!following) AIBrake = other->AIBrake;
    queued_ = true;
  }
}

float AIVehicle::FollowingGap(const AIVehicle& ahead) const {
  const float v = vehicleSpeed, u = std::max(ahead.vehicleSpeed, 0.0f);
  return kQueueGap + v / 10 + std::max(0.0f, (v * v - u * u) / 160);
}

bool AIVehicle::InTraffic(const AIVehicle& car) {
  return car.vehicleStatus == VehicleStatus::AI || car.vehicleSpeed > kCreepSpeed / 2;
}

bool AIVehicle::CastBackProbe() {
  if (stopTimer != kBackingUp || !raycastBackPoint) return false;
  const eng::Transform& from = *raycastBackPoint;
  eng::RaycastHit hit;
  return eng::Physics::Raycast(from.position(), from.TransformDirection({0, 0, -1}), hit,
                               kBackProbeReach * rayCastBackLentgh, layerMask,
                               eng::QueryTriggerInteraction::Ignore);
}

eng::Physics::CapsuleProbe AIVehicle::PeopleProbe() const {
  const eng::Transform& from = *raycastPoint;
  const eng::Vector3 bumper = from.TransformPoint({0, 0, -kPeopleRadius});
  const float reach = StoppingDistance(vehicleSpeed) + kPeopleMargin;
  return {bumper, bumper + from.forward() * reach, kPeopleRadius, peopleMask, body_.get()};
}

void AIVehicle::StartWaiting(float seconds) {
  if (waitingTime == 0 && !RearGear) {
    waitingTime = seconds;
    if (horn) horn->Play();
  }
  RearGear = true;
}

void AIVehicle::BlockedMode(bool blocked) {
  if (!RearGear) return;
  const float dt = eng::Time::deltaTime;
  if (waitingTime > 0) {
    waitingTime = MoveTowards(waitingTime, 0, dt);
    return;
  }
  if (blocked) {
    if (stopTimer != kBackingUp) {
      stopTimer = MoveTowards(stopTimer, kBackingUp, dt);
      AIBrake = true;
    }
    hittingTimer = 0;
    return;
  }
  hittingTimer = MoveTowards(hittingTimer, 1, dt);
  if (hittingTimer == 1) EndBackingUp();
}

void AIVehicle::EndBackingUp() {
  stopTimer = 0;
  RearGear = false;
  // A new lane, so it does not steer for the same line into the same obstacle.
  maxWidthDistance -= 0.1f;
}

void AIVehicle::SlowForJunction() {
  if (vehicleSpeed <= kJunctionSpeed) return;
  if (JunctionAt(currentNode.get(), currentJunction_) || JunctionAt(nextNode.get(), nextJunction_)) AIBrake = true;
}

WaysControl* AIVehicle::JunctionAt(const eng::Transform* node, JunctionMemo& memo) {
  if (node != memo.node) memo = {node, node ? node->GetComponent<WaysControl>() : nullptr};
  return memo.junction.get();
}

void AIVehicle::DriveCommand() {
  if (!AIBrake && !RearGear)
    AIAccel = currentFwdSpeed / 50;
  else
    AIAccel = stopTimer == kBackingUp ? currentFwdSpeed / -100 : 0;
}

void AIVehicle::Steering(float leftPush, float rightPush) {
  raycastSteer = SmoothStep(raycastSteer, (leftPush + rightPush) * 50, eng::Time::deltaTime * 5);
  const float wanted = stopTimer != 0 ? targetAngle / -40 : targetAngle / 60;
  AISteer = SmoothStep(AISteer, wanted, steerSpeed / 3);
}

void AIVehicle::AIControl() {
  if (nextNode &&
      eng::Vec3::Distance(nextNode->position(), raycastPoint->position()) < nextNodeDistance)
    currentNode = nextNode;
  if (!currentNode) return;

  if (WaysControl* junction = JunctionAt(currentNode.get(), currentJunction_)) {
    if (!waysActive) {
      nextNode = RandomWay(*junction, junction->ways);
      waysActive = true;
    }
    return;
  }

  if (!nodeComponenet || &nodeComponenet->transform() != currentNode.get())
    nodeComponenet = currentNode->GetComponent<Node>();
  const Node* n = nodeComponenet.get();
  if (!n) return;
  widthDistanceRefrash(*n);
  // Only the end where the car arrives at a junction holds it.
  const bool arriving = (n->nodeState == "NextPoint" && myStatue == "PreviousPoint") ||
                        (n->nodeState == "PreviousPoint" && myStatue == "NextPoint");
  if (arriving && n->trafficMode != TrafficMode::Go) {
    trafficStop = true;
    AIBrake = true;
  }
  if (wayMove == WayMove::Left) {
    lastNode = currentNode;
    nextNode = n->previousNode;
  } else if (wayMove == WayMove::Right) {
    lastNode = currentNode;
    nextNode = n->nextNode;
  }
  waysActive = false;
}

eng::Transform* AIVehicle::RandomWay(WaysControl& junction, int ways) {
  if (wayActive) return nextNode.get();
  eng::Transform* target = &junction.transform();
  // The exit was drawn on the way up, so the car could give way for it.
  const int k = plannedAt_.get() == &junction ? exitWay_ : DrawWay(junction, ways);
  plannedAt_ = nullptr;
  if (ways == 1) {
    randomWays = 1;
  } else {
    if (k) {
      eng::Transform* way = junction.Way(k);
      randomWays = k;
      oneWay = junction.WayMode(k) == 0;
      long number = 0;
      if (!NodeNumber(way->gameObject().name, number)) {
        if (!loggedWayName_) eng::Log("way node name is not a number: " + way->gameObject().name);
        loggedWayName_ = true;
        number = 0;
      }
      // Entering a path at its node "1" drives forward along it.
      wayMove = number >= 2 ? WayMove::Left : WayMove::Right;
      if (const Node* n = way->GetComponent<Node>()) myStatue = n->nodeState;
      target = way;
      wayActive = true;
    }
  }
  maxWidthDistance -= 0.1f;
  wayActive = false;
  if (lastNode)
    if (const Node* n = lastNode->GetComponent<Node>()) widthDistanceRefrash(*n);
  return target;
}

int AIVehicle::DrawWay(WaysControl& junction, int ways) {
  if (ways == 1) return 0;
  // Every set way other than the one the car came by, equally likely.
  int exits[4];
  int count = 0;
  for (int k = 1; k <= std::min(ways, 4); ++k)
    if (eng::Transform* way = junction.Way(k); way && way != lastNode.get()) exits[count++] = k;
  if (count == 0) {
    if (!loggedNoExit_) eng::Log("no way out of " + junction.gameObject().name + " but the way in");
    loggedNoExit_ = true;
    return 0;
  }
  return exits[eng::Random::Range(0, count)];
}

void AIVehicle::PlanCrossing(WaysControl& junction) {
  // Called on the arrival node after the advance: lastNode is the way in.
  plannedAt_ = &junction;
  crossingAt_ = &junction;
  exitWay_ = DrawWay(junction, junction.ways);
  entryWay_ = lastNode ? junction.ArrivalWay(*lastNode) : 0;
  if (exitWay_ && entryWay_) crossPath_ = junction.PathAcross(*lastNode, exitWay_);
}

void AIVehicle::GiveWay() {
  const double now = eng::Time::timeSinceLevelLoad;
  WaysControl* inside = JunctionAt(currentNode.get(), currentJunction_);
  WaysControl* ahead = inside ? nullptr : JunctionAt(nextNode.get(), nextJunction_);
  crossing_ = false;
  if (ahead) {
    if (plannedAt_.get() != ahead) PlanCrossing(*ahead);
    // Held at the light, the light decides; a dead end has no crossing.
    if (trafficStop || !exitWay_ || !entryWay_) return LetGo();
    const eng::Vector3 centre = ahead->transform().position();
    const float line = eng::Vec3::Distance(currentNode->position(), centre) - kStopLineAhead;
    if (eng::Vec3::Distance(raycastPoint->position(), centre) > line + StoppingDistance(vehicleSpeed) + kGiveWayMargin)
      return;
    if (!ahead->crossing.Ask(this, entryWay_, exitWay_, crossPath_, now)) {
      AIBrake = true;
      queued_ = true;
    }
    return;
  }
  if (!crossingAt_ || !exitWay_ || !entryWay_) return;
  // In the junction it crosses whatever it meets, and out of it it keeps
  // the crossing until clear of the exit.
  if (!inside && eng::Vec3::Distance(transform().position(), crossingAt_->transform().position()) > kCrossedDistance) {
    LetGo();
    crossingAt_ = nullptr;
    return;
  }
  crossing_ = true;
  crossingAt_->crossing.Ask(this, entryWay_, exitWay_, crossPath_, now, true);
}

void AIVehicle::LetGo() {
  if (crossingAt_) crossingAt_->crossing.Release(this);
}

void AIVehicle::widthDistanceRefrash(const Node& node) {
  const float w = node.widthDistance;
  if (oneWay) {
    if (maxWidthDistance == w) return;
    maxWidthDistance = w;
    widthDistance = eng::Random::Range(-w, w);
    return;
  }
  minWidthDistance = 3;
  // Compared with the clamped width, or a width outside 3 … 20 would draw
  // a new offset every frame and the car would weave.
  const float room = Clamp(w, 3.0f, 20.0f);
  if (maxWidthDistance == room) return;
  maxWidthDistance = room;
  widthDistance = eng::Random::Range(minWidthDistance, maxWidthDistance);
}

void AIVehicle::WatchStandstill(bool blocked, float dt) {
  // Stopped by an obstacle beyond the near-hit distances, a car would never
  // start waiting; after a while it does, as after a near hit.
  const bool held = blocked && !RearGear && !trafficStop && !queued_ && vehicleSpeed < 1;
  standstill_ = held ? standstill_ + dt : 0;
  if (standstill_ >= kStuckTime) {
    standstill_ = 0;
    StartWaiting(eng::Random::Range(2.0f, 5.0f));
  }
  // Driving on without getting anywhere, it is up against something no
  // probe sees (a car across its corner, a post between the probes): it
  // backs away.
  const eng::Vector3 at = transform().position();
  const bool driving = AIAccel > 0 && !AIBrake && !RearGear;
  if (!driving || eng::Vec3::Distance(at, pushingFrom_) > kPushingMove) {
    pushing_ = 0;
    pushingFrom_ = at;
  } else {
    pushing_ += dt;
  }
  if (pushing_ >= kPushingTime) {
    pushing_ = 0;
    RearGear = true;
    stopTimer = kBackingUp;
    backingOff_ = kBackOffTime;
  }
}

void AIVehicle::TargetAngle() {
  if (!nextNode) return;
  const eng::Vector3 local = transform().InverseTransformPoint(nextNode->position());
  targetAngle = Clamp(std::atan2(local.x + widthDistance, local.z) * eng::Mathf::Rad2Deg + raycastSteer, -65.0f, 65.0f);
}

}  // namespace game
