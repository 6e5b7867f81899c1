// The spawner's car pass on a small network over flat ground: two straight
// roads 400 m long side by side, "one" one-way and "two" two-way, each
// between two junctions; the spawner at the origin with the main camera
// there looking north along "one".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/layers.h"
#include "content/roads/road_network.h"
#include "content/vehicles/traffic_car.h"
#include "people/AIContoller.h"
#include "people/CreateAI.h"
#include "people/Node.h"
#include "platform/audio/audio_system.h"
#include "platform/core/core_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "vehicle/AIVehicle.h"
#include "world/DestroySceneObject.h"

namespace {

using eng::GameObject;
using eng::Vector3;
using game::AIVehicle;
using game::CreateAI;
using game::Node;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kWidth = 4.5f;
constexpr float kTwoX = 40;  // the two-way road's line
constexpr float kNodeHeight = 2;  // nodes float above the ground: cars appear on it

// Each path has 33 nodes 12.5 m apart, from z = -190 to -190 + 12.5 * 32 = 210, and its junctions
// stand 10 m beyond the ends, at -200 and 220.
city::CityData Roads() {
  city::CityData d;
  auto path = [&](std::string name, float x, bool twoWay, int start, int end) {
    city::RoadPath p;
    p.name = std::move(name);
    for (int k = 0; k <= 32; ++k) p.nodes.push_back({x, kNodeHeight, -190.0f + 12.5f * float(k)});
    p.twoWay = twoWay;
    p.width = kWidth;
    p.start = start;
    p.end = end;
    d.paths.push_back(p);
  };
  path("one", 0, false, 0, 1);
  path("two", kTwoX, true, 2, 3);
  // Paths name their junctions by index in d.junctions (0 and 1 for "one", 2 and 3 for "two"), so
  // the calls below must keep this order.
  auto junction = [&](std::string name, Vector3 at, city::JunctionWay way) {
    city::Junction j;
    j.name = std::move(name);
    j.pos = at;
    j.ways = {way};
    d.junctions.push_back(j);
  };
  junction("one_s", {0, kNodeHeight, -200}, {0, true, 0});
  junction("one_n", {0, kNodeHeight, 220}, {0, false, 0});
  junction("two_s", {kTwoX, kNodeHeight, -200}, {1, true, 1});
  junction("two_n", {kTwoX, kNodeHeight, 220}, {1, false, 1});
  return d;
}

// Build puts the scene together and leaves its camera, manager and spawner in the fields below; a
// test then switches createVehicles on and runs frames, or calls the spawner directly. The fixed
// random seed makes the spawner's draws repeat from run to run.
class CarSpawnerTest : public CoreTest {
 protected:
  void SetUp() override {
    eng::AudioSystem::SetHeadless(true);
    CoreTest::SetUp();
    eng::Random::InitState(17);
  }

  // The network, ground where `ground` says (x from, x to), the manager
  // with one car template and the spawner; one frame runs so the paths
  // take their road kinds, with the car pass off.
  void Build(float groundFromZ = -300) {
    const city::CityData data = Roads();
    // The builder is stored and runs later, inside LoadSceneNow, so it holds its own copy of the
    // data; `this` lets it fill in the fixture's pointers.
    eng::SceneManager::Register(2, "spawner", [data, groundFromZ, this] {
      GameObject* ground = GameObject::Create("ground");
      ground->tag = "Street";
      ground->layer = content::layers::kGround;
      auto* box = ground->AddComponent<eng::BoxCollider>();
      // The box reaches from groundFromZ to z = 300: for -120 it is 420 long with its centre at
      // 90. Half its height lies below the centre at -0.5, which puts the surface at y = 0.
      box->SetSize({1000, 1, 300 - groundFromZ});
      box->SetCenter({0, -0.5f, (300 + groundFromZ) / 2});
      GameObject* cam = GameObject::Create("Main Camera");
      cam->tag = "MainCamera";
      cam->transform().SetPosition({0, 1.5f, 0});
      camera = cam->AddComponent<eng::Camera>();
      manager = GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
      manager->player = &cam->transform();
      manager->vehiclesTemplates = {content::TrafficCar(content::TrafficBody::Saloon)};
      manager->maxVehicles = 100;
      content::roads::BuildRoadNetwork(data);
      spawner = cam->AddComponent<CreateAI>();
      spawner->nodeMask = 1 << content::layers::kRoadNodes;
      // With both passes off the setup frame makes nobody, so the cars a test counts come from its
      // own frames.
      spawner->createHumans = false;
      spawner->createVehicles = false;
    });
    engine->LoadSceneNow(2);
    engine->Frame(kDt);
  }

  static std::vector<AIVehicle*> Cars() {
    std::vector<AIVehicle*> out;
    for (AIVehicle* v : eng::FindObjectsOfType<AIVehicle>())
      if (v->vehicleStatus == game::VehicleStatus::AI) out.push_back(v);
    return out;
  }
  // Nodes are children of their path, named by number. The lookups are dereferenced unchecked, so
  // the path and the number must exist.
  static Node& NodeOf(const std::string& path, int number) {
    return *GameObject::Find(path)->transform().Find(std::to_string(number))->GetComponent<Node>();
  }
  static void Clear() {
    for (AIVehicle* v : Cars()) eng::Destroy(&v->gameObject());
  }

  eng::Camera* camera = nullptr;
  game::AIContoller* manager = nullptr;
  CreateAI* spawner = nullptr;
};

TEST_F(CarSpawnerTest, OnePassFillsEveryFreeNodeOutOfViewBeyondThirtyWithGroundBelow) {
  Build(-120);  // no ground south of z -120
  GameObject* parked = GameObject::Create("parked");  // a car standing on the two-way road
  parked->transform().SetPosition({kTwoX, 1, 100});
  // The collider with the "Vehicle" tag sits on a child, so the spawner has to notice a car by its
  // shape and not by its root object.
  GameObject* shape = GameObject::Create("shape", &parked->transform());
  shape->tag = "Vehicle";
  shape->AddComponent<eng::BoxCollider>()->SetSize({1.8f, 1.4f, 4.4f});
  spawner->createVehicles = true;
  engine->Frame(kDt);

  const auto cars = Cars();
  EXPECT_GE(cars.size(), 6u) << "several cars in one pass";
  EXPECT_EQ(manager->currentVehicles, int(cars.size()));
  for (const AIVehicle* v : cars) {
    ASSERT_TRUE(v->currentNode);
    // The distances are taken from the node and not from the car, because the car is shifted
    // sideways from its node.
    const Vector3 n = v->currentNode->position();
    SCOPED_TRACE(v->currentNode->parent()->gameObject().name + " " + v->currentNode->gameObject().name);
    EXPECT_EQ(v->gameObject().name, "AIVehicle");
    EXPECT_GT(eng::Vec3::Distance(n, spawner->transform().position()), 30);
    EXPECT_LE(eng::Vec3::Distance(n, spawner->transform().position()), 200);
    EXPECT_FALSE(n.x == 0 && n.z > 0) << "the road ahead is in view";
    // The view check takes the whole box around the node's trigger sphere, so a node whose centre
    // is off screen but whose sphere reaches into the picture is refused too.
    const auto* trigger = v->currentNode->GetComponent<eng::SphereCollider>();
    const Vector3 top = n + trigger->center(), r{trigger->radius(), trigger->radius(), trigger->radius()};
    EXPECT_FALSE(camera->IsVisible(top - r, top + r));
    EXPECT_GT(n.z, -120) << "no ground there";
    EXPECT_GT(eng::Vec3::Distance(n, parked->transform().position()), 25) << "beside a car";
    // The node floats at y = 2 and the ground is at 0, so 0.5 shows that the height is taken from
    // the ground and not from the node.
    EXPECT_NEAR(v->transform().position().y, 0.5f, 0.1f) << "0.5 above the ground below the node";
    // Nodes are 12.5 m apart, so on one road the next two after a taken node, at 12.5 and 25 m,
    // stay empty and the third, at 37.5 m, may be used.
    for (const AIVehicle* w : cars)
      if (w != v) EXPECT_GT(eng::Vec3::Distance(n, w->currentNode->position()), 25) << "beside another new car";
  }
  // Out of view behind the camera, beyond 30 m, cars did come on both roads.
  auto on = [&](float x, float minZ, float maxZ) {
    for (const AIVehicle* v : cars) {
      const Vector3 n = v->currentNode->position();
      if (n.x == x && n.z > minZ && n.z < maxZ) return true;
    }
    return false;
  };
  EXPECT_TRUE(on(0, -120, -30));
  // The range runs up to z = 0 here but stops at -30 on "one": the two-way road is 40 m to the
  // side, so even its nearest nodes are beyond 30 m.
  EXPECT_TRUE(on(kTwoX, -120, 0));
}

// The spawner reaches 200 m; its cars must not be taken by the first
// despawn check 1.5 s later just for lying beyond the usual 150 m.
TEST_F(CarSpawnerTest, CarsPlacedFarOutLiveOnPastTheFirstDespawnCheck) {
  Build();
  spawner->createVehicles = true;
  engine->Frame(kDt);
  // With the pass off again no new car can stand in for one that was removed, so an unchanged
  // count means that all survived.
  spawner->createVehicles = false;
  const auto made = Cars();
  float farthest = 0;
  for (const AIVehicle* v : made)
    farthest = std::max(farthest, eng::Vec3::Distance(v->transform().position(), spawner->transform().position()));
  // Without a car well past 150 m the rest of the test would prove nothing.
  ASSERT_GT(farthest, 180) << "some car stands far out";
  // Long enough for two despawn checks, with 0.1 s to spare.
  engine->RunSeconds(2 * game::DestroySceneObject::kCheckEvery + 0.1, kDt);
  EXPECT_EQ(Cars().size(), made.size());
  EXPECT_EQ(manager->currentVehicles, int(made.size()));
}

TEST_F(CarSpawnerTest, AtTheCapNothingIsMadeButTheTimerRestarts) {
  Build();
  manager->maxVehicles = 2;
  manager->currentVehicles = 2;
  spawner->createVehicles = true;
  engine->Frame(kDt);
  EXPECT_TRUE(Cars().empty());
  // A pass at the cap still uses up its turn, so a place that becomes free is filled at the next
  // pass and not at once.
  EXPECT_FLOAT_EQ(spawner->vehicleTimer, spawner->InstantiateTime);
  // The count is lowered by hand to leave room for exactly one car.
  manager->currentVehicles = 1;
  // 1.9 s and then 0.2 s more bracket the 2 s interval: nothing before it, a car just after.
  engine->RunSeconds(1.9, kDt);
  EXPECT_TRUE(Cars().empty()) << "the next pass comes 2 s later";
  engine->RunSeconds(0.2, kDt);
  // Many nodes are free, yet one car comes: the cap also holds within a pass, after each car made.
  EXPECT_EQ(Cars().size(), 1u);
  EXPECT_EQ(manager->currentVehicles, 2);
}

TEST_F(CarSpawnerTest, OneWayCarsGoForwardWithinHalfTheWidthTwoWayCarsHalfBackwardAtTheWidthToTheirRight) {
  Build();
  struct Tally {
    int forward = 0, backward = 0;
    float minOffset = 1e9f, maxOffset = -1e9f;
  };
  Tally one, two;
  for (int i = 0; i < 60; ++i) {
    const bool twoWay = i % 2;
    // Odd turns take the two-way road, so each road gets 30 cars. The nodes run from 5 to 24, away
    // from the ends, so each has a neighbour on both sides to head for.
    Node& n = NodeOf(twoWay ? "two" : "one", 5 + (i / 2) % 20);
    spawner->InstantiateVehicle(n);
    GameObject* car = spawner->AiVehicleCreated.get();
    ASSERT_NE(car, nullptr);
    AIVehicle& v = *car->GetComponent<AIVehicle>();
    const bool back = v.wayMove == game::WayMove::Left;
    EXPECT_EQ(v.currentNode.get(), &n.transform());
    // A backward car follows the path against its numbering, so its next node is the path's
    // previous one.
    EXPECT_EQ(v.nextNode.get(), back ? n.previousNode.get() : n.nextNode.get());
    // The text names the opposite of the path link being followed: "NextPoint" goes with a car
    // heading for previousNode.
    EXPECT_EQ(v.myStatue, back ? "NextPoint" : "PreviousPoint");
    if (twoWay) EXPECT_EQ(spawner->randomWay, back ? 1 : 2);
    // Heading along the road towards nextNode, upright.
    const Vector3 ahead = v.nextNode->position() - n.transform().position();
    // Both vectors have length 1, so 0.999 allows a heading error of about 2.5 degrees.
    EXPECT_GT(eng::Vec3::Dot(car->transform().forward(), eng::Vec3::Normalized(ahead)), 0.999f);
    // Measured along the car's own right, so a backward car on the other side of the road also
    // gives a positive offset, and both directions can share one expected value.
    const float right = eng::Vec3::Dot(car->transform().position() - n.transform().position(), car->transform().right());
    Tally& t = twoWay ? two : one;
    (back ? t.backward : t.forward)++;
    t.minOffset = std::min(t.minOffset, right);
    t.maxOffset = std::max(t.maxOffset, right);
    // The car is removed and a frame run before the next is made, so the cars do not pile up on
    // the reused nodes.
    eng::Destroy(car);
    engine->Frame(kDt);
  }
  EXPECT_EQ(one.backward, 0);
  EXPECT_GE(one.minOffset, -kWidth / 2);
  EXPECT_LE(one.maxOffset, kWidth / 2);
  // The room is 4.5 m wide, from -2.25 to 2.25; a spread above 2.25 rules out a fixed offset.
  EXPECT_GT(one.maxOffset - one.minOffset, kWidth / 2) << "offsets spread across the lane room";
  // About 15 of the 30 would go each way on average; 8 leaves room for an uneven draw.
  EXPECT_GE(two.backward, 8);
  EXPECT_GE(two.forward, 8);
  // The smallest and the largest offset both lie at the width, so every two-way car does.
  EXPECT_NEAR(two.minOffset, kWidth, 0.01f);
  EXPECT_NEAR(two.maxOffset, kWidth, 0.01f);
}

}  // namespace
