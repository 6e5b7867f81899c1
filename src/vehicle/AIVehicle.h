#pragma once
// The driver component every car carries, the player's car included: the
// car's control record (status, traffic commands, mirrors of the car physics
// for the HUD) and the traffic driver. The driving logic runs only while the
// status is AI: it follows the road network node by node with a lane offset
// to the side of the road line, picks a random exit at junctions, stops at
// red and amber, queues behind cars held at a light, feels its way with
// five forward ray probes (slowing, steering round, waiting with a honk and
// at last backing up) and brakes when the player is close.
//
// Route state the population spawner sets before the car's first frame:
// currentNode, nextNode, wayMove and myStatue.
#include <string>
#include <vector>

#include "people/JunctionCrossing.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"

namespace game {

class Node;
class WaysControl;

enum class VehicleStatus { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };

// Direction along the current path: Right follows nextNode, Left previousNode.
enum class WayMove { Center = 1, Right = 2, Left = 3 };

class AIVehicle : public eng::Component {
 public:
  VehicleStatus vehicleStatus = VehicleStatus::Player;

  // Commands of the traffic driver, read by the car physics while AI.
  float AIAccel = 0;  // positive drives forward, negative backs up
  float AISteer = 0;
  bool AIBrake = false;
  bool AIActive = true;  // the traffic driving logic runs

  // Mirrors written by the car physics.
  float vehicleSpeed = 0;
  bool automaticGear = false;
  bool neutralGear = false;
  int currentGear = 0;
  float motorRPM = 0;
  float powerShift = 0;

  eng::Ref<eng::AudioSource> horn;  // handed over by the car when it is created

  // Tuning (set by the car template).
  float forwardSpeed = 1;      // cruise command, scaled by a random 0.8 … 1.2 on the first frame
  float steerSpeed = 1;        // steering smoothing: steerSpeed / 3 per frame
  float nextNodeDistance = 10;  // the next node counts as reached this close to raycastPoint
  float rayCastLentgh = 1;     // length scale of the probes
  float rayCastBackLentgh = 1;  // length factor of the backward probe
  float rayCastAngle = 1;      // sideways spread of the angled probes
  bool drawGozmos = true;      // editing aid only
  eng::Ref<eng::Transform> raycastPoint;      // front reference: probe origin, node distances
  eng::Ref<eng::Transform> raycastBackPoint;  // behind the rear bumper: the backward probe
  int layerMask = eng::LayerMask::All;        // what the probes hit (triggers never)
  int peopleMask = 0;  // pedestrians' layers: the people probe sweeps the car's width ahead for them

  // Route.
  eng::Ref<eng::Transform> currentNode;  // last node reached, or the junction being crossed
  eng::Ref<eng::Transform> lastNode;     // ordinary node reached before currentNode
  eng::Ref<eng::Transform> nextNode;     // node being steered to
  WayMove wayMove = WayMove::Center;
  std::string myStatue;  // nodeState of the node where the car entered its path
  bool oneWay = false;
  float widthDistance = 0;  // lateral offset added to the target
  float minWidthDistance = 3, maxWidthDistance = 0;
  int randomWays = 0;
  bool wayActive = false, waysActive = false;

  bool trafficStop = false;  // held at a red or amber light this frame (read by followers)

  // Probe table: origin x, x factor, z factor.
  struct Probe {
    float originX, xFactor, zFactor;
  };
  static constexpr Probe kProbes[5] = {{-1, -1, 7}, {0, 0, 10}, {1, 1, 7}, {-1, -3, 6}, {1, 3, 6}};
  static constexpr float kBackingUp = 3;          // stopTimer value of backing up
  static constexpr float kStuckTime = 30;         // standing still behind a far obstacle this long starts waiting
  static constexpr float kPlayerBrakeDistance = 5;
  static constexpr float kBackProbeReach = 4;     // × rayCastBackLentgh
  // Buildings and street furniture count only this close: the long reach is
  // there to stop behind standing cars, and in a turn it would sweep the
  // corner's lamp posts and trees, brake the car to a standstill and steer
  // it onto the pavement.
  static constexpr float kSceneryReach = 5;
  // Beyond that distance a car creeps round a standing obstacle at this speed.
  static constexpr float kCreepSpeed = 10;
  static constexpr float kPushingTime = 2;     // driving on this long without getting kPushingMove
  static constexpr float kPushingMove = 0.5f;  // from where it was, it backs away …
  static constexpr float kBackOffTime = 1.5f;  // … for this long
  // Into and across a junction a car brakes down to this speed, so it can
  // take the turn without swinging wide over the pavement.
  static constexpr float kJunctionSpeed = 22;
  // The people probe: a capsule of this radius from the front bumper as far
  // as the car needs to stop, and this much more. A person is narrower than
  // the probes' spacing and may walk between them, and one against the
  // bumper holds the probes' origins, from which no ray sees it.
  static constexpr float kPeopleRadius = 1.0f;
  static constexpr float kPeopleMargin = 3;
  // Stopping distance from a speed (speed units), with a metre to react.
  static float StoppingDistance(float speed) { return speed * speed / 160 + 1; }
  // A car coming up to a junction asks for the crossing to its exit once
  // this close to the stop line beyond its stopping distance; the stop line
  // lies this far ahead of the arrival node. It lets go once this far from
  // the junction on its way out.
  static constexpr float kGiveWayMargin = 2;
  static constexpr float kStopLineAhead = 2.8f;
  static constexpr float kCrossedDistance = 20;
  // A follower stands this far behind the car ahead (from the probes'
  // origin), and farther by its speed and by what it needs to stop more
  // than that car does.
  static constexpr float kQueueGap = 2.5f;
  static constexpr float kInLine = 0.8f;  // across from the car ahead, in line behind it

  void Start() override;
  void Update() override;

 private:
  friend struct AIVehicleTestAccess;
  friend struct GiveWayAccess;

  // Casts the probes and reacts to their hits; returns whether people stand
  // in the car's way (looked for in the same query).
  bool CastProbes(bool& blocked, float& leftPush, float& rightPush);
  void ReactToProbe(int index, const eng::RaycastHit& hit, bool& blocked, float& leftPush, float& rightPush);
  bool CastBackProbe();
  // The capsule swept from the front bumper over the stopping distance and
  // a margin, the car's width round, in which people stop the car (the
  // car's own colliders are passed over).
  eng::Physics::CapsuleProbe PeopleProbe() const;
  void StartWaiting(float seconds);
  void BlockedMode(bool blocked);
  void DriveCommand();
  void Steering(float leftPush, float rightPush);
  void AIControl();
  eng::Transform* RandomWay(WaysControl& junction, int ways);
  int DrawWay(WaysControl& junction, int ways);
  void GiveWay();
  void PlanCrossing(WaysControl& junction);
  void LetGo();
  float FollowingGap(const AIVehicle& ahead) const;
  void widthDistanceRefrash(const Node& node);
  void TargetAngle();
  void WatchStandstill(bool blocked, float dt);
  void SlowForJunction();
  // The junction a node is (or null), remembered for the node last asked
  // about in that slot: the nodes change every few seconds, the question
  // comes every frame and a component lookup is dear.
  struct JunctionMemo {
    const eng::Transform* node = nullptr;
    eng::Ref<WaysControl> junction;
  };
  static WaysControl* JunctionAt(const eng::Transform* node, JunctionMemo& memo);
  void EndBackingUp();
  // A traffic car, or any car on the move: followed or waited for, not steered round.
  static bool InTraffic(const AIVehicle& car);

  float waitingTime = 0;
  float raycastSteer = 0;
  float currentFwdSpeed = 0;
  float stopTimer = 0;
  float targetAngle = 0;
  bool RearGear = false;
  eng::Ref<eng::Transform> player;
  eng::Ref<Node> nodeComponenet;
  float hittingTimer = 0;

  // Held in line: giving way at a junction, behind a car held at a light or
  // giving way, or behind one queued so.
  bool queued_ = false;
  float standstill_ = 0;        // time kept at a standstill by the probes
  float pushing_ = 0;           // time driving on without getting anywhere
  eng::Vector3 pushingFrom_{0, 0, 0};
  float backingOff_ = 0;        // backing-up time left after pushing against something
  bool loggedNoExit_ = false, loggedWayName_ = false;
  // The crossing of the junction ahead or just crossed: the exit drawn
  // before it, the way in, and the line across.
  eng::Ref<WaysControl> crossingAt_, plannedAt_;
  int entryWay_ = 0, exitWay_ = 0;
  bool crossing_ = false;  // in the junction, or on the way out of it
  JunctionCrossing::Path crossPath_;
  JunctionMemo currentJunction_, nextJunction_;
  eng::Ref<eng::Rigidbody> body_;  // the car's own body
};

}  // namespace game
