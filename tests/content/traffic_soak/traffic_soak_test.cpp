// Traffic in the city over a long run: 32 cars placed for good all over the
// network, a fixed seed, the player's car parked at its start in an avenue
// lane, and the player's node flying 30 m above the avenues so every
// junction's lights run part of the time.
// Every 0.5 s: nothing NaN, no car under the ground, on its side, out of
// town, off the roads or long on a pavement, in the wrong half of its road
// or against a one-way street;
// no red or amber light run (but by a car too close to stop when amber
// began), no two cars touching for long, no junction jammed, no car
// stuck. Prints the figures.
//
// The suite runs a short soak; scripts/traffic_soak.sh runs the long one
// (ZELVAR_SOAK_SECONDS, ZELVAR_SOAK_SLOW_SECONDS, ZELVAR_SOAK_CARS, and
// ZELVAR_SOAK_SEED for another draw than the usual 16).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "content/city/city_data.h"
#include "content/traffic/traffic_placement.h"
#include "content/vehicles/traffic_car.h"
#include "content/world_scene/world_scene_fixture.h"
#include "people/AIContoller.h"
#include "people/Node.h"
#include "people/WaysControl.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/AIVehicle.h"

namespace game {
struct AIVehicleTestAccess {
  // Working round an obstacle: blocked mode, or steering aside from it.
  static bool avoiding(const AIVehicle& v) { return v.RearGear || std::abs(v.raycastSteer) > 1; }
  // Held at a light (perhaps one frozen by distance) or queued behind a held car.
  static bool waitingInLine(const AIVehicle& v) { return v.trafficStop || v.queued_; }
};
}  // namespace game

namespace {

using eng::Vector3;
using game::AIVehicle;

float Env(const char* name, float fallback) {
  const char* v = std::getenv(name);
  return v && *v ? float(std::atof(v)) : fallback;
}

constexpr float kSpeedUnit = 2.7f;
constexpr float kCarHalfWidth = 0.9f, kCarHalfLength = 2.3f;
constexpr float kLaneMargin = 1.5f;  // node room is the road half-width less this

// Contacts of one car with other traffic cars.
class ContactWatch : public eng::Component {
 public:
  int hardHits = 0;                          // above 10 speed units
  std::map<const AIVehicle*, float> since;   // other car -> when the contact began
  std::map<const AIVehicle*, float> lastSeen;
  void OnCollisionEnter(const eng::Collision& c) override {
    const AIVehicle* other = Other(c);
    if (!other) return;
    if (eng::Vec3::Magnitude(c.relativeVelocity) * kSpeedUnit > 10) ++hardHits;
  }
  void OnCollisionStay(const eng::Collision& c) override {
    const AIVehicle* other = Other(c);
    if (!other) return;
    const float now = float(eng::Time::timeSinceLevelLoad);
    if (!lastSeen.count(other) || now - lastSeen[other] > 0.2f) since[other] = now;
    lastSeen[other] = now;
  }
  float LongestContact(float now) const {
    float longest = 0;
    for (auto [car, start] : since)
      if (now - lastSeen.at(car) < 0.2f) longest = std::max(longest, now - start);
    return longest;
  }

 private:
  const AIVehicle* Other(const eng::Collision& c) const {
    auto* v = c.gameObject->transform().root().gameObject().GetComponent<AIVehicle>();
    return v && v->vehicleStatus == game::VehicleStatus::AI ? v : nullptr;
  }
};

// The player's node: a loop 30 m above the avenues.
class Flyer : public eng::Component {
 public:
  void Update() override {
    // Round the rectangle of avenues x 650 … 950, z 495 … 1095 at 15 m/s.
    const float perimeter = 2 * (300 + 600);
    float d = std::fmod(float(eng::Time::timeSinceLevelLoad) * 15, perimeter);
    Vector3 p;
    if (d < 300) p = {650 + d, 0, 495};
    else if ((d -= 300) < 600) p = {950, 0, 495 + d};
    else if ((d -= 600) < 300) p = {950 - d, 0, 1095};
    else p = {650, 0, 1095 - (d - 300)};
    transform().SetPosition({p.x, 50, p.z});
  }
};

// Places the cars on the first frame, once the paths have taken their road kinds.
class Placer : public eng::Component {
 public:
  int count = 0;
  std::vector<Vector3> keepClear;
  void Start() override { content::traffic::PlaceTraffic(count, content::TrafficCarTemplates(), keepClear); }
};

struct Figures {
  double carSeconds = 0, speedSum = 0;
  int samples = 0, nan = 0, underGround = 0, tipped = 0, outOfTown = 0, offRoad = 0, onPavementLong = 0,
      wrongSide = 0, againstOneWay = 0, redRuns = 0, stopsAtRed = 0, longContacts = 0, jams = 0, stuck = 0,
      hardHits = 0, passedParked = 0, passedOnKerbSide = 0;
  float passTime = 0;
};

class TrafficSoak : public WorldSceneFixture {
 protected:
  void SetUp() override {
    WorldSceneFixture::SetUp();
    eng::Random::InitState(unsigned(Env("ZELVAR_SOAK_SEED", 16)));
    city = *city::CityData::Load(city::CityData::DefaultFile());
    // The soak's own cars instead of the spawner's about the player (its cap
    // 0), and among themselves: pedestrians crossing hold queues up, which
    // the contact rules here do not allow for.
    content::SetWorldTraffic(0);
    content::SetWorldPopulation(false);
    LoadWorld();
    auto* placer = eng::GameObject::Create("traffic")->AddComponent<Placer>();
    placer->count = int(Env("ZELVAR_SOAK_CARS", 32));
    placer->keepClear = {city.placements.carStart.pos, city.placements.playerStart.pos};
    auto* flyer = eng::GameObject::Create("flyer")->AddComponent<Flyer>();
    game::AIContoller::manager->player = &flyer->transform();
    engine->Frame(1.0f / 60);  // the cars are placed
    for (AIVehicle* v : eng::FindObjectsOfType<AIVehicle>())
      if (v->vehicleStatus == game::VehicleStatus::AI) cars.push_back({v, v->gameObject().AddComponent<ContactWatch>()});
    parked = eng::GameObject::Find("PlayerCar");
  }
  void TearDown() override {
    content::SetWorldTraffic(content::kDefaultTrafficCars);
    content::SetWorldPopulation(true);
    WorldSceneFixture::TearDown();
  }

  struct Car {
    AIVehicle* v;
    ContactWatch* contacts;
    float pavement = 0;        // time on a pavement
    eng::Transform* node = nullptr;
    float nodeSince = 0;       // when it last reached a new node
    float behindParkedSince = -1;
    bool passed = false;
    bool besideOnKerbSide = false;  // alongside the parked car, between it and the kerb
    game::TrafficMode lightSeen = game::TrafficMode::Go;  // its arrival node's mode last frame
    bool tooLateToStop = false;  // within its stopping distance of the line when amber began
  };

  bool OnAny(const std::vector<city::Rect>& rects, const Vector3& p) const {
    for (const city::Rect& r : rects)
      if (r.Contains(p.x, p.z)) return true;
    return false;
  }
  bool OnRoad(const Vector3& p) const {
    for (const city::Road& r : city.roads)
      if (r.area.Contains(p.x, p.z)) return true;
    return false;
  }
  const city::Junction* NearJunction(const Vector3& p, float within) const {
    for (const city::Junction& j : city.junctions)
      if (std::abs(p.x - j.pos.x) < within && std::abs(p.z - j.pos.z) < within) return &j;
    return nullptr;
  }

  // The node's path runs along x or z; the lateral place of p right of the
  // direction of travel, and the road's half-width.
  static bool Lateral(const AIVehicle& v, const Vector3& p, float& right, float& halfWidth, bool& twoWay) {
    const game::Node* n = v.currentNode ? v.currentNode->GetComponent<game::Node>() : nullptr;
    if (!n || !v.nextNode) return false;
    const Vector3 a = n->transform().position(), b = v.nextNode->position();
    Vector3 dir = b - a;
    dir.y = 0;
    if (eng::Vec3::Magnitude(dir) < 1) return false;
    dir = eng::Vec3::Normalized(dir);
    const Vector3 rightDir{dir.z, 0, -dir.x};
    right = eng::Vec3::Dot(p - a, rightDir);
    halfWidth = n->widthDistance + kLaneMargin;
    twoWay = n->mode == "TwoWay";
    return true;
  }

  void Run(float seconds, float dt, Figures& f) {
    const int frames = int(seconds / dt + 0.5f), every = int(0.5f / dt + 0.5f);
    std::map<const game::WaysControl*, float> jammedSince;
    std::map<const AIVehicle*, bool> wasHeld, pastLine;
    for (int i = 1; i <= frames; ++i) {
      engine->Frame(dt);
      const float now = float(eng::Time::timeSinceLevelLoad);
      for (Car& c : cars) CheckLight(c, f, wasHeld[c.v], pastLine[c.v]);
      if (i % every) continue;
      for (Car& c : cars) Sample(c, now, f);
      CheckJunctions(now, jammedSince, f);
    }
  }

  // What a car needs to stop from speed v (speed units): 6 m from 31, 9 m
  // from 37, 12 m from 44, 15.5 m from 50, and a metre to react.
  static float StoppingDistance(float v) { return v * v / 160 + 1; }

  void CheckLight(Car& c, Figures& f, bool& wasHeld, bool& past) {
    const bool held = c.v->trafficStop && c.v->vehicleSpeed < 1;
    f.stopsAtRed += held && !wasHeld;
    wasHeld = held;
    // Crossing the stop line, 2.8 m ahead of the arrival node, at red or
    // amber, unless the car was within its stopping distance of the line
    // when amber began (or when it reached the node at amber).
    const game::Node* n = c.v->currentNode ? c.v->currentNode->GetComponent<game::Node>() : nullptr;
    const bool arriving = n && c.v->nextNode && c.v->nextNode->GetComponent<game::WaysControl>() &&
                          n->trafficNode;
    if (!arriving) {
      past = false;
      c.lightSeen = game::TrafficMode::Go;
      return;
    }
    const Vector3 dir = eng::Vec3::Normalized(c.v->nextNode->position() - n->transform().position());
    const Vector3 front = c.v->transform().TransformPoint({0, 0, kCarHalfLength});
    const float toLine = eng::Vec3::Dot(n->transform().position() + dir * 2.8f - front, dir);
    if (n->trafficMode != game::TrafficMode::Go && c.lightSeen == game::TrafficMode::Go)
      c.tooLateToStop = toLine < StoppingDistance(c.v->vehicleSpeed);
    c.lightSeen = n->trafficMode;
    const bool beyond = toLine < 0;
    if (beyond && !past && n->trafficMode != game::TrafficMode::Go && !c.tooLateToStop) ++f.redRuns;
    past = beyond;
  }

  void Sample(Car& c, float now, Figures& f) {
    const eng::Transform& t = c.v->transform();
    const Vector3 p = t.position();
    ++f.samples;
    f.carSeconds += 0.5;
    f.speedSum += c.v->vehicleSpeed;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) ++f.nan;
    if (p.y < city.groundHeight - 0.5f) ++f.underGround;
    if (t.up().y < 0.5f) ++f.tipped;
    // Well beyond the grid of streets (the fields round it count as off the roads).
    if (p.x < 140 || p.x > 1160 || p.z < 285 || p.z > 1305) ++f.outOfTown;
    if (OnRoad(p)) {
      c.pavement = 0;
    } else if (OnAny(city.sidewalks, p)) {
      c.pavement += 0.5f;
      if (c.pavement > 2) ++f.onPavementLong;
    } else {
      ++f.offRoad;
    }
    float right = 0, halfWidth = 0;
    bool twoWay = false;
    if (!NearJunction(p, 25) && !game::AIVehicleTestAccess::avoiding(*c.v) && Lateral(*c.v, p, right, halfWidth, twoWay)) {
      const float lo = twoWay ? 0 : -halfWidth;
      if (right - kCarHalfWidth < lo || right + kCarHalfWidth > halfWidth) ++f.wrongSide;
    }
    // A one-way street is driven from its node "1" on, never against it.
    if (const game::Node* n = c.v->currentNode ? c.v->currentNode->GetComponent<game::Node>() : nullptr;
        n && n->mode == "OnWay" && c.v->wayMove != game::WayMove::Right)
      ++f.againstOneWay;
    if (c.contacts->LongestContact(now) > 10) ++f.longContacts;
    if (c.v->currentNode.get() != c.node || game::AIVehicleTestAccess::waitingInLine(*c.v)) {
      c.node = c.v->currentNode.get();
      c.nodeSince = now;
    } else if (now - c.nodeSince > 60 && !c.v->AIBrake && !NearParked(p)) {
      ++f.stuck;
      c.nodeSince = now;
    }
    Parked(c, p, now, f);
  }

  // Working round the parked car.
  bool NearParked(const Vector3& p) const { return eng::Vec3::Distance(p, parked->transform().position()) < 40; }

  // Cars coming up behind the parked car in its lane, and getting past it.
  void Parked(Car& c, const Vector3& p, float now, Figures& f) {
    const eng::Transform& car = parked->transform();
    const Vector3 local = car.InverseTransformPoint(p);
    const bool sameWay = eng::Vec3::Dot(c.v->transform().forward(), car.forward()) > 0.7f;
    if (sameWay && std::abs(local.x) < 2.5f && local.z < -4 && local.z > -30 && c.behindParkedSince < 0 && !c.passed)
      c.behindParkedSince = now;
    if (c.behindParkedSince >= 0 && !c.passed && std::abs(local.z) < 2 && local.x > 0) c.besideOnKerbSide = true;
    if (c.behindParkedSince >= 0 && !c.passed && local.z > 6 && std::abs(local.x) < 8) {
      c.passed = true;
      ++f.passedParked;
      f.passedOnKerbSide += c.besideOnKerbSide;
      f.passTime = std::max(f.passTime, now - c.behindParkedSince);
    }
  }

  void CheckJunctions(float now, std::map<const game::WaysControl*, float>& since, Figures& f) {
    for (const city::Junction& j : city.junctions) {
      int standing = 0;
      for (const Car& c : cars) {
        const Vector3 p = c.v->transform().position();
        standing += std::abs(p.x - j.pos.x) < 7 && std::abs(p.z - j.pos.z) < 7 && c.v->vehicleSpeed < 1;
      }
      const auto* key = eng::GameObject::Find(j.name)->GetComponent<game::WaysControl>();
      if (standing <= 2) {
        since.erase(key);
        continue;
      }
      if (!since.count(key)) since[key] = now;
      if (now - since[key] > 30) {
        ++f.jams;
        since[key] = now;
      }
    }
  }

  city::CityData city;
  std::vector<Car> cars;
  eng::GameObject* parked = nullptr;
};

TEST_F(TrafficSoak, TrafficKeepsToTheRoadsAndTheRules) {
  const float fast = Env("ZELVAR_SOAK_SECONDS", 60), slow = Env("ZELVAR_SOAK_SLOW_SECONDS", 20);
  ASSERT_GE(cars.size(), 16u);
  Figures f;
  Run(fast, 1.0f / 60, f);
  Run(slow, 1.0f / 30, f);
  for (const Car& c : cars) f.hardHits += c.contacts->hardHits;

  const double carHours = f.carSeconds / 3600;
  std::printf("traffic soak: %zu cars, %.0f s at 1/60 s and %.0f s at 1/30 s\n", cars.size(), fast, slow);
  std::printf("  collisions between traffic cars above 10 units: %d (%.1f per car-hour)\n", f.hardHits,
              f.hardHits / carHours / 2);
  std::printf("  stops at red: %d, red lights run: %d, mean speed %.1f\n", f.stopsAtRed, f.redRuns,
              f.speedSum / f.samples);
  std::printf("  got past the parked car: %d (longest %.0f s, %d on the kerb side)\n", f.passedParked, f.passTime,
              f.passedOnKerbSide);
  std::printf("  samples %d: pavement over 2 s %d, off the roads %d, wrong half %d, against a one-way street %d, "
              "long contacts %d, jams %d, stuck %d\n",
              f.samples, f.onPavementLong, f.offRoad, f.wrongSide, f.againstOneWay, f.longContacts, f.jams, f.stuck);

  EXPECT_EQ(f.nan, 0);
  EXPECT_EQ(f.underGround, 0);
  EXPECT_EQ(f.tipped, 0);
  EXPECT_EQ(f.outOfTown, 0);
  // A car may clip a corner's pavement in a turn or be pushed onto one by
  // another car, but it gets off again.
  EXPECT_LE(f.offRoad + f.onPavementLong, f.samples / 200);
  EXPECT_LE(f.wrongSide, f.samples / 20) << "cars settling after a turn";
  EXPECT_EQ(f.againstOneWay, 0);
  EXPECT_EQ(f.redRuns, 0);
  EXPECT_EQ(f.longContacts, 0);
  EXPECT_EQ(f.jams, 0);
  EXPECT_LE(f.stuck, 2);
  EXPECT_EQ(f.passedOnKerbSide, 0) << "round the parked car on the side of the road line";
  EXPECT_GT(f.stopsAtRed, 0);
  EXPECT_GT(f.speedSum / f.samples, 15);
}

}  // namespace
