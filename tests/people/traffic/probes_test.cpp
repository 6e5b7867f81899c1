// The forward probes and what they make a car do: brake, slow, wait with a
// honk, back up with the steering mirrored and drive on; the player close
// by; a car held far behind an obstacle; the backward probe.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "traffic_fixture.h"

namespace {

using eng::Vector3;

class ProbeTest : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    Build(Cross(), {0, 100, 400});  // the player far away
  }
  // A car at rest on "n" heading north, in the lane right of the road line.
  game::AIVehicle& Parked() { return Car("n", 3, 2); }
  // A wall box placed in the car's frame.
  static eng::GameObject* WallAt(const game::AIVehicle& car, const Vector3& local, const Vector3& size) {
    return Wall(car.transform().TransformPoint(local), size);
  }
  // A box with a body (as a standing car has): the probes see it at their full reach.
  static eng::GameObject* BodyAt(const game::AIVehicle& car, const Vector3& local, const Vector3& size) {
    eng::GameObject* go = WallAt(car, local, size);
    go->AddComponent<eng::Rigidbody>()->SetKinematic(true);
    return go;
  }
  static float Ahead(const game::AIVehicle& car) { return 2.2f + 0.3f; }  // raycastPoint from the centre
};

TEST_F(ProbeTest, AWallJustAheadLeftMakesTheCarHonkWaitBackUpAndDriveOn) {
  game::AIVehicle& car = Parked();
  WallAt(car, {-1.0f, 0.6f, Ahead(car) + 0.6f}, {1.2f, 2, 0.4f});
  const Vector3 start = Pos(car);
  const float lane = car.widthDistance;
  int honks = 0;
  bool wasHonking = false, braked = false;
  float waited = 0, braking = 0, minZ = start.z, lowestWait = 1;
  int mirrored = 0, backing = 0;
  // Waiting, then up to 3 s more braking, then backing up.
  while (!(AIAccess::RearGear(car) && AIAccess::stopTimer(car) == game::AIVehicle::kBackingUp) && waited + braking < 12) {
    engine->Frame(kDt);
    braked |= car.AIBrake;
    const bool honking = car.horn->isPlaying();
    honks += honking && !wasHonking;
    wasHonking = honking;
    if (AIAccess::waitingTime(car) > 0) waited += kDt;
    else braking += kDt;
    lowestWait = std::min(lowestWait, AIAccess::waitingTime(car));
  }
  EXPECT_TRUE(braked);
  EXPECT_EQ(honks, 1);
  EXPECT_GE(waited, 2 - 0.05f);
  EXPECT_LE(waited, 5 + 0.05f);
  EXPECT_NEAR(braking, 3, 0.1f);
  EXPECT_EQ(lowestWait, 0) << "the wait ends at 0";
  // Backing up moves the car; it steers the other way round.
  for (int i = 0; i < 10 * 60 && AIAccess::RearGear(car); ++i) {
    engine->Frame(kDt);
    minZ = std::min(minZ, Pos(car).z);
    if (AIAccess::stopTimer(car) == game::AIVehicle::kBackingUp && std::abs(AIAccess::targetAngle(car)) > 5) {
      ++backing;
      mirrored += car.AISteer * AIAccess::targetAngle(car) < 0;
    }
  }
  EXPECT_FALSE(AIAccess::RearGear(car)) << "all probes clear, it drives on";
  EXPECT_LT(minZ, start.z - 1) << "backed up";
  EXPECT_GT(backing, 10);
  EXPECT_GT(mirrored, backing * 9 / 10) << "steering mirrored while backing up";
  EXPECT_GT(car.AIAccel, 0);
  EXPECT_NE(car.widthDistance, lane) << "a new lane";
  EXPECT_EQ(honks, 1);
  EXPECT_TRUE(Until([&] { return Pos(car).z > minZ + 3; }, 10)) << "drove on";
}

TEST_F(ProbeTest, BothLeftProbesHittingAboveTenCutTheCruiseCommandByTwo) {
  game::AIVehicle& car = Parked();
  car.steerSpeed = 0;  // straight on, so the probes keep their line
  // Left of the centre probe, in reach of probes 0 and 3 only.
  BodyAt(car, {-1.4f, 0.6f, Ahead(car) + 40}, {0.9f, 2, 1});
  const float wallNear = Pos(car).z + Ahead(car) + 40 - 0.5f;
  int cut = 0, fast = 0;
  for (int i = 0; i < 15 * 60; ++i) {
    engine->Frame(kDt);
    // Within the reach of both (12 m and 14 m), clear of the centre probe.
    if (wallNear - car.raycastPoint->position().z > 11.5f) continue;
    const float drop = car.forwardSpeed - AIAccess::currentFwdSpeed(car);
    // Hit on the left, it steers right, away from the box, however far it is.
    if (drop > 0) {
      EXPECT_GT(AIAccess::targetAngle(car), 0);
    }
    if (car.vehicleSpeed > 10) {
      ++fast;
      cut += drop == 2;
    } else {
      EXPECT_EQ(drop, 0);
    }
  }
  EXPECT_GT(fast, 0);
  EXPECT_EQ(cut, fast);
}

TEST_F(ProbeTest, ThePlayerWithinFiveMetresKeepsTheCarBraking) {
  game::AIVehicle& car = Parked();
  player->SetPosition(car.raycastPoint->position() + car.transform().forward() * 4.5f);
  Seconds(3);
  EXPECT_TRUE(car.AIBrake);
  EXPECT_LT(Speed(car), 1);
  // Just beyond 5 m the car sets off, and brakes again as it closes in.
  player->SetPosition(car.raycastPoint->position() + car.transform().forward() * 7.0f + Vector3{0, 3, 0});
  Seconds(0.1f);
  EXPECT_FALSE(car.AIBrake);
  EXPECT_TRUE(Until([&] { return car.AIBrake; }, 5));
  EXPECT_LT(eng::Vec3::Distance(car.raycastPoint->position(), player->position()), 5);
}

TEST_F(ProbeTest, ACarStopsForAPersonInItsWayWhereverAcrossItsWidth) {
  // A person (a pedestrian's capsule and body on the pedestrians' layer)
  // standing in the car's path: off its centre line between the probes,
  // far ahead of it at speed or against its bumper at rest. The car stops
  // without pushing the person and drives on once the way is clear.
  struct Case {
    float across, ahead;
  };
  for (const Case k : {Case{0, 40}, Case{-0.55f, 40}, Case{0.5f, 40}, Case{0.85f, 40}, Case{-0.5f, 0.2f}}) {
    SCOPED_TRACE(testing::Message() << "across " << k.across << ", ahead " << k.ahead);
    game::AIVehicle& car = Parked();
    if (k.ahead > 5) Seconds(4);  // in its lane at speed
    eng::GameObject* person = eng::GameObject::Create("person");
    person->layer = content::layers::kPedestrians;
    auto* capsule = person->AddComponent<eng::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    auto* body = person->AddComponent<eng::Rigidbody>();
    body->SetMass(70);
    body->SetFreezeRotation(true, true, true);
    const Vector3 at{Pos(car).x + k.across, 0, Front(car).z + 0.3f + k.ahead};
    person->transform().SetPosition(at);
    float gap = 1e9f;
    for (int i = 0; i < 10 * 60; ++i) {
      engine->Frame(kDt);
      gap = std::min(gap, person->transform().position().z - 0.3f - Front(car).z);
    }
    EXPECT_LT(Speed(car), 0.5f);
    EXPECT_GT(gap, 0.05f) << "never touched";
    EXPECT_LT(eng::Vec3::Distance(person->transform().position(), at), 0.1f) << "never pushed";
    person->transform().SetPosition(at + Vector3{8, 0, 0});
    EXPECT_TRUE(Until([&] { return Front(car).z > at.z + 5; }, 10)) << "drove on";
    eng::Destroy(&car.gameObject());
    eng::Destroy(person);
    Seconds(0.1f);
  }
}

TEST_F(ProbeTest, ACarKeptStandingByAFarObstacleStartsWaitingAfterThirtySeconds) {
  game::AIVehicle& car = Parked();
  // Traffic standing head-on in the lane 12 m ahead (a body with a traffic
  // driver's record): the car stops beyond the near-hit distances.
  eng::GameObject* across = BodyAt(car, {0, 0.6f, Ahead(car) + 12}, {6, 2, 1});
  across->transform().SetRotation(eng::Quat::Euler(0, 180, 0));
  across->AddComponent<game::AIVehicle>()->vehicleStatus = game::VehicleStatus::AI;
  Seconds(25);
  EXPECT_LT(Speed(car), 0.5f);
  EXPECT_FALSE(AIAccess::RearGear(car));
  EXPECT_TRUE(Until([&] { return AIAccess::RearGear(car); }, 10));
  EXPECT_GT(AIAccess::waitingTime(car), 0);
  EXPECT_TRUE(car.horn->isPlaying());
}

TEST_F(ProbeTest, SceneryCountsOnlyWithinFiveMetres) {
  game::AIVehicle& car = Parked();
  // A wall without a body across the lane 12 m ahead: the car drives on
  // unbraked until it is close, then waits as after a near hit.
  const eng::GameObject* wall = WallAt(car, {0, 0.6f, Ahead(car) + 12}, {6, 2, 1});
  const float wallNear = wall->transform().position().z - 0.5f;
  bool brakedFar = false;
  ASSERT_TRUE(Until([&] {
    const float gap = wallNear - car.raycastPoint->position().z;
    brakedFar |= gap > game::AIVehicle::kSceneryReach + 0.5f && car.AIBrake;
    return AIAccess::RearGear(car);
  }, 10));
  EXPECT_FALSE(brakedFar);
  EXPECT_LT(wallNear - car.raycastPoint->position().z, game::AIVehicle::kSceneryReach);
  EXPECT_GT(AIAccess::waitingTime(car), 0);
}

TEST_F(ProbeTest, ACarPushingAgainstWhatNoProbeSeesBacksAway) {
  game::AIVehicle& car = Parked();
  // A post a metre ahead, between the centre and the right probe lines.
  const float postZ = WallAt(car, {0.5f, 0.6f, 2.2f + 1.0f}, {0.2f, 2, 0.2f})->transform().position().z;
  bool backedUp = false;
  for (int i = 0; i < 12 * 60; ++i) {
    engine->Frame(kDt);
    backedUp |= AIAccess::stopTimer(car) == game::AIVehicle::kBackingUp && car.AIAccel < 0;
  }
  EXPECT_TRUE(backedUp);
  EXPECT_GT(Rear(car).z, postZ) << "in a new lane it got past";
}

TEST_F(ProbeTest, TheBackwardProbeStopsABackUpShortOfAWall) {
  game::AIVehicle& car = Parked();
  WallAt(car, {-1.0f, 0.6f, Ahead(car) + 0.6f}, {0.4f, 2, 0.4f});
  eng::GameObject* behind = WallAt(car, {0, 0.6f, -2.2f - 3.5f}, {4, 2, 0.5f});
  const float wallZ = behind->transform().position().z + 0.25f;
  float closest = 1e9f;
  bool backedUp = false;
  for (int i = 0; i < 20 * 60; ++i) {
    engine->Frame(kDt);
    closest = std::min(closest, Rear(car).z - wallZ);
    backedUp |= AIAccess::stopTimer(car) == game::AIVehicle::kBackingUp && car.AIAccel < 0;
  }
  EXPECT_TRUE(backedUp);
  EXPECT_GT(closest, 0.2f) << "never touched the wall behind";
}

TEST_F(ProbeTest, ACarGetsRoundAParkedCarOnTheSideOfTheRoadLine) {
  // A parked car in the lane of "n", right of the road line (x = 0); a
  // traffic car comes up behind it: from far back, and from a car length
  // behind, turned towards the kerb (as a car left after backing away).
  struct Case {
    const char* what;
    int start;
    float yaw;
    bool inLane;  // it keeps inside its lane all along (turned, it starts out of it)
  };
  for (const Case k : {Case{"from far back", 2, 0, true}, Case{"close behind, turned to the kerb", 7, 10, false}}) {
    SCOPED_TRACE(k.what);
    game::AIVehicle& parked = Car("n", 8, 2);
    parked.vehicleStatus = game::VehicleStatus::EmptyOn;
    game::AIVehicle& car = Car("n", k.start, 2);
    car.transform().SetRotation(eng::Quat::Euler(0, k.yaw, 0));
    Seconds(0.1f);
    const Vector3 at = Pos(parked);
    float besideX = 1e9f, widest = -1e9f;
    const bool passed = Until([&] {
      const Vector3 p = Pos(car);
      if (std::abs(p.z - at.z) < 2.5f) besideX = std::min(besideX, at.x - p.x);
      widest = std::max(widest, p.x);
      return p.z > at.z + 8;
    }, 60);
    EXPECT_TRUE(passed);
    EXPECT_GT(besideX, 1.8f) << "alongside it, the car was left of the parked car";
    if (k.inLane) EXPECT_LT(widest, kWidth + 0.6f) << "never beyond the lane towards the kerb";
    EXPECT_LT(eng::Vec3::Distance(Pos(parked), at), 0.3f) << "never pushed it";
    eng::Destroy(&car.gameObject());
    eng::Destroy(&parked.gameObject());
    Seconds(0.1f);
  }
}

}  // namespace
