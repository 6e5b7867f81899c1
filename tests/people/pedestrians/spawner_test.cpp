// The population spawner's pedestrian pass on a small walkable square.
#include <gtest/gtest.h>

#include "pedestrian_fixture.h"
#include "people/CreateAI.h"
#include "people/PopulationSlot.h"

using namespace eng;

class SpawnerTest : public PedestrianTest {
 protected:
  void SetUp() override {
    PedestrianTest::SetUp();
    NavMeshSource square;  // 10 x 10 m: every point of it within 25 m of its middle
    square.AddRect(-5, -5, 5, 5, 0, NavArea::Walkable);
    ASSERT_TRUE(NavMesh::LoadOrBuild(square, NavMeshBuildSettings{}, {}));
    manager = GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
    manager->showStatus = false;
    // A stand-in person: a "Human" collider and nothing else.
    manager->humansTemplates = {{"person", [](GameObject& root) {
                                   root.tag = "Human";
                                   root.AddComponent<SphereCollider>()->SetRadius(0.3f);
                                 }}};
    spawner = GameObject::Create("spawner")->AddComponent<game::CreateAI>();
    spawner->createVehicles = false;
  }
  int People() { return int(FindObjectsOfType<game::PopulationSlot>().size()); }
  // Frames in which an attempt was made (the timer restarted) within
  // `seconds`; each is checked to come 2 s (and a frame or two for the
  // timer to reach 0) after the one before.
  int Attempts(double seconds) {
    int n = 0;
    const double until = Time::time + seconds;
    while (Time::time < until - 1e-6) {
      Frames(1);
      if (spawner->humanTimer != spawner->InstantiateTime) continue;
      if (lastAttempt >= 0) EXPECT_NEAR(Time::time - lastAttempt, 2.0 + 1.5 / 60, 1.0 / 60);
      lastAttempt = Time::time;
      ++n;
    }
    return n;
  }
  double lastAttempt = -1;
  game::AIContoller* manager = nullptr;
  game::CreateAI* spawner = nullptr;
};

TEST_F(SpawnerTest, OneAttemptEveryTwoSecondsTheFirstOnTheFirstFrame) {
  Frames(1);
  EXPECT_EQ(People(), 1);
  EXPECT_EQ(manager->currentHumans, 1);
  EXPECT_EQ(spawner->humanTimer, 2);
  // Later attempts meet the first person within 25 m: nothing, but the timer restarts.
  lastAttempt = Time::time;
  EXPECT_EQ(Attempts(10.2), 5);
  EXPECT_EQ(People(), 1);
  EXPECT_EQ(manager->currentHumans, 1);
}

TEST_F(SpawnerTest, NoPedestrianNearAPersonOrACarOrOffTheMesh) {
  struct Case {
    const char* what;
    const char* tag;  // of an object in the square's middle ("" none)
    bool mesh;
    int made;
  };
  const Case cases[] = {
      {"a free square", "", true, 1},
      {"a person in the square", "Human", true, 0},
      {"a car in the square", "Vehicle", true, 0},
      {"another object in the square", "Untagged", true, 1},
      {"no walkable mesh", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (*c.tag) {
      auto* thing = GameObject::Create("thing");
      thing->tag = c.tag;
      thing->AddComponent<BoxCollider>();
      thing->transform().SetPosition({0, 1, 0});
    }
    if (!c.mesh) NavMesh::Clear();
    Frames(1);
    EXPECT_EQ(People(), c.made);
    EXPECT_EQ(manager->currentHumans, c.made);
    EXPECT_EQ(spawner->humanTimer, 2);  // an attempt that made nothing restarts the timer too
  }
}

TEST_F(SpawnerTest, AtTheCapNothingIsMadeButTheTimerRestarts) {
  manager->currentHumans = manager->maxHumans;
  EXPECT_EQ(Attempts(6.2), 4);
  EXPECT_EQ(People(), 0);
  EXPECT_EQ(manager->currentHumans, manager->maxHumans);
  manager->currentHumans = manager->maxHumans - 1;
  EXPECT_EQ(Attempts(2), 1);
  EXPECT_EQ(People(), 1);
  EXPECT_EQ(manager->currentHumans, manager->maxHumans);
}

TEST_F(SpawnerTest, EmptyTemplatesOrHumansOffMakeNoAttempts) {
  spawner->createHumans = false;
  EXPECT_EQ(Attempts(3), 0);
  spawner->createHumans = true;
  manager->humansTemplates.clear();
  EXPECT_EQ(Attempts(3), 0);
  EXPECT_EQ(People(), 0);
}
