// The world over a long run at its caps (8 traffic cars, 8 pedestrians and
// the talking pairs): the player is moved to the next car-finder point every
// 60 s, and a test car is launched at a pedestrian every 30 s (at 12 and
// 5 m/s in turn). Every 0.5 s: each count within 0 ... cap and equal to the
// live objects holding its slots; nothing NaN; no pedestrian inside a
// building, or more than 0.5 m off the walkable surface for over 2 s once
// free to walk back (not lying after a knock-down, no car against it). From
// minute 5 on, live objects and memory do not grow. Prints the figures.
//
// The suite runs 30 simulated minutes; the sanitizer build, where the world
// runs some ten times slower, runs 3. ZELVAR_SOAK_MINUTES sets another length.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "content/city/city_data.h"
#include "content/world_scene/world_scene_fixture.h"
#include "people/AICharacterControl.h"
#include "people/AIContoller.h"
#include "people/PopulationSlot.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/AIVehicle.h"

namespace {

using eng::GameObject;
using eng::Vector3;

#if defined(__SANITIZE_ADDRESS__)
constexpr double kDefaultMinutes = 3;
#else
constexpr double kDefaultMinutes = 30;
#endif

double Minutes() {
  const char* v = std::getenv("ZELVAR_SOAK_MINUTES");
  return v && *v ? std::atof(v) : kDefaultMinutes;
}

// Resident memory now, in MB.
double RssMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool Finite(const Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A car's body within about 0.7 m of the pedestrian standing at feet: one
// shoving it along or standing in its way back.
bool CarTouching(const Vector3& feet) {
  static std::vector<eng::Collider*> found;
  eng::Physics::OverlapSphere(feet + Vector3{0, 1, 0}, 1, found);
  return std::any_of(found.begin(), found.end(), [](const eng::Collider* c) { return c->CompareTag("Vehicle"); });
}

// A heavy box tagged "Vehicle" held at its launch velocity, gone after 3 s.
class TestCar : public eng::Component {
 public:
  Vector3 velocity{0, 0, 0};
  float left = 3;
  void FixedUpdate() override {
    GetComponent<eng::Rigidbody>()->SetVelocity(velocity);
    if ((left -= eng::Time::fixedDeltaTime) <= 0) eng::Destroy(&gameObject());
  }
};

class PeopleSoak : public WorldSceneFixture {
 protected:
  void SetUp() override {
    WorldSceneFixture::SetUp();
    eng::Random::InitState(17);
    city = *city::CityData::Load(city::CityData::DefaultFile());
    LoadWorld();
    player = GameObject::Find("Player");
  }
  bool InBuilding(const Vector3& p) const {
    for (const city::Building& b : city.buildings)
      if (std::abs(p.x - b.x) < b.width / 2 - 0.3f && std::abs(p.z - b.z) < b.depth / 2 - 0.3f && p.y < 20 + b.height)
        return true;
    return false;
  }
  // From 6 m west of the pedestrian: at 12 m/s a kill (a knock-down for one
  // merely grazed), at 5 m/s a knock-down that shoves the body along the
  // car's path, often off the walkable surface.
  static void LaunchAt(const GameObject& target, float speed) {
    auto* go = GameObject::Create("test car");
    go->tag = "Vehicle";
    go->transform().SetPosition(target.transform().position() + Vector3{-6, 0.8f, 0});
    go->AddComponent<eng::BoxCollider>()->SetSize({1.8f, 1.4f, 4});
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->SetMass(1500);
    body->SetUseGravity(false);
    body->SetFreezeRotation(true, true, true);
    go->AddComponent<TestCar>()->velocity = {speed, 0, 0};
  }

  city::CityData city;
  GameObject* player = nullptr;
};

TEST_F(PeopleSoak, TheWorldAtItsCapsStaysCountedGroundedAndFlat) {
  ASSERT_TRUE(player);
  ASSERT_FALSE(city.placements.carFinderPoints.empty());
  game::AIContoller& population = *game::AIContoller::manager;
  ASSERT_GT(population.maxVehicles, 0);
  ASSERT_GT(population.maxHumans, 0);
  const double minutes = Minutes();
  std::map<const game::AICharacterControl*, float> offSinceOf;  // first check that found it off the surface
  int checks = 0, nan = 0, badCounts = 0, inBuilding = 0, longOff = 0, shoved = 0, launches = 0, moves = 0;
  size_t objectsAt5 = 0, objectsMax = 0;
  double rssAt5 = 0, rssMax = 0;
  size_t finder = 0;
  const int frames = int(minutes * 60 * 60);
  for (int f = 1; f <= frames; ++f) {
    engine->Frame(1.0f / 60);
    if (f % (60 * 60) == 0) {
      const city::Pose& p = city.placements.carFinderPoints[++finder % city.placements.carFinderPoints.size()];
      player->transform().SetPosition(p.pos + Vector3{0, 0.3f, 0});
      ++moves;
    }
    if (f % (30 * 60) == 0) {
      const auto people = eng::FindObjectsOfType<game::AICharacterControl>();
      if (!people.empty()) {
        LaunchAt(people[size_t(eng::Random::Range(0, int(people.size())))]->gameObject(), launches % 2 ? 5.0f : 12.0f);
        ++launches;
      }
    }
    if (f % 30) continue;
    ++checks;
    const float now = float(eng::Time::timeSinceLevelLoad);
    int humans = 0, vehicles = 0;
    for (const game::PopulationSlot* s : eng::FindObjectsOfType<game::PopulationSlot>())
      if (s->held && !s->gameObject().IsDestroyRequested()) ++(s->human ? humans : vehicles);
    if (population.currentHumans < 0 || population.currentHumans > population.maxHumans ||
        population.currentHumans != humans || population.currentVehicles < 0 ||
        population.currentVehicles > population.maxVehicles || population.currentVehicles != vehicles)
      ++badCounts;
    for (const game::AIVehicle* v : eng::FindObjectsOfType<game::AIVehicle>())
      nan += !Finite(v->transform().position());
    for (const game::AICharacterControl* p : eng::FindObjectsOfType<game::AICharacterControl>()) {
      const Vector3 at = p->transform().position();
      if (!Finite(at)) {
        ++nan;
        continue;
      }
      if (InBuilding(at)) ++inBuilding;
      // A knocked-down pedestrian lies and rises where the car threw it (its
      // agent is held meanwhile), and one a car shoves along or stands in
      // the way of cannot help it; either has 2 s to get back once free.
      float& offSince = offSinceOf.try_emplace(p, -1.0f).first->second;
      eng::NavMeshHit hit;
      const bool down = p->fear && p->agent && p->agent->isStopped;
      if (down || eng::NavMesh::SamplePosition(at, hit, 0.5f, eng::NavMesh::AllAreas)) {
        offSince = -1;
      } else if (CarTouching(at)) {
        offSince = -1;
        ++shoved;
      } else if (offSince < 0) {
        offSince = now;
      } else if (now - offSince > 2) {
        ++longOff;
        eng::NavMesh::SamplePosition(at, hit, 50, eng::NavMesh::AllAreas);
        std::printf("off the walkable surface since %.1f s: at (%.1f, %.2f, %.1f), %.1f m from it, %s\n", offSince,
                    at.x, at.y, at.z, eng::Vec3::Distance(hit.position, at), p->fear ? "fearful" : "calm");
        offSince = -1;
      }
    }
    const size_t objects = engine->liveObjectCount();
    const double rss = RssMb();
    if (now >= 300 && objectsAt5 == 0) {
      objectsAt5 = objects;
      rssAt5 = rss;
    }
    if (objectsAt5) {
      objectsMax = std::max(objectsMax, objects);
      rssMax = std::max(rssMax, rss);
    }
  }
  const game::AIContoller::Tally& t = population.tally();
  std::printf("people soak: %.0f min, %d checks, %d moves, %d launches, %d checks found a pedestrian off the "
              "walkable surface against a car; pedestrians spawned %d, despawned %d, "
              "killed %d, peaks %d cars %d pedestrians; objects %zu at 5 min, at most %zu after; memory %.1f MB "
              "at 5 min, at most %.1f after\n",
              minutes, checks, moves, launches, shoved, t.humansSpawned, t.humansDespawned, t.humansKilled, t.peakVehicles,
              t.peakHumans, objectsAt5, objectsMax, rssAt5, rssMax);
  EXPECT_EQ(nan, 0);
  EXPECT_EQ(badCounts, 0);
  EXPECT_EQ(inBuilding, 0);
  EXPECT_EQ(longOff, 0);
  EXPECT_EQ(t.peakVehicles, population.maxVehicles) << "the traffic reached its cap";
  EXPECT_EQ(t.peakHumans, population.maxHumans) << "the pedestrians reached their cap";
  EXPECT_GT(t.humansSpawned, population.maxHumans) << "the pedestrians turned over";
  EXPECT_GT(t.humansKilled, 0);
  if (objectsAt5) {
    // Cars and pedestrians come and go, and the talking pairs, once gone,
    // do not come back: the count may fall, but must not climb.
    EXPECT_LT(double(objectsMax), double(objectsAt5) * 1.1);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer keeps freed blocks in quarantine; it checks leaks itself
    EXPECT_LT(rssMax - rssAt5, 32);
#endif
  }
}

}  // namespace
