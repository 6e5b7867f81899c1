// The city's traffic network as built from city.json: every path linked node
// to node and to its junctions, node states, road kinds and the light posts.
#include "content/roads/road_network.h"

#include <gtest/gtest.h>

#include "content/city_data/test_city_file.h"
#include "people/Node.h"
#include "people/TrafficLight.h"
#include "people/WaysControl.h"
#include "platform/core/core_fixture.h"
#include "platform/core/log.h"

namespace {

// Loads the test city and builds its roads as a scene, anew for each test. The tests then compare
// the objects found by name with the data they were built from.
class CityNetworkTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    auto d = city::CityData::Load(city::TestCityFile());
    ASSERT_TRUE(d);
    data = std::move(*d);
    // Capture starts before the scene loads, so that messages logged during the build can be
    // checked.
    eng::log::StartCapture();
    // The builder runs when the scene loads, so `stats` is filled only from then on. It reads the
    // `data` member, which lives as long as the fixture.
    eng::SceneManager::Register(2, "roads", [this] { stats = content::roads::BuildRoadNetwork(data); });
    engine->LoadSceneNow(2);
    engine->RunFrames(1);
  }
  void TearDown() override {
    eng::log::StopCapture();
    CoreTest::TearDown();
  }
  city::CityData data;
  content::roads::RoadNetworkStats stats;
};

TEST_F(CityNetworkTest, EveryPathIsLinkedAndTakesTheKindOfItsRoad) {
  EXPECT_EQ(stats.paths, int(data.paths.size()));
  EXPECT_EQ(stats.junctions, int(data.junctions.size()));
  EXPECT_FALSE(eng::log::Contains("is missing on"));
  for (const city::RoadPath& p : data.paths) {
    eng::Transform& path = eng::GameObject::Find(p.name)->transform();
    ASSERT_EQ(path.childCount(), int(p.nodes.size())) << p.name;
    // A path stores its ends as indices into the junction list.
    const eng::Transform* start = &eng::GameObject::Find(data.junctions[p.start].name)->transform();
    const eng::Transform* end = &eng::GameObject::Find(data.junctions[p.end].name)->transform();
    for (int k = 0; k < path.childCount(); ++k) {
      const game::Node& n = *path.GetChild(k)->GetComponent<game::Node>();
      const bool last = k + 1 == path.childCount();
      EXPECT_EQ(n.gameObject().name, std::to_string(k + 1));
      // The chain runs from junction to junction: with three nodes, node 1 has the start junction
      // behind it, node 2 has nodes 1 and 3 around it, and node 3 leads to the end junction.
      EXPECT_EQ(n.previousNode.get(), k == 0 ? start : path.GetChild(k - 1)) << p.name << k;
      EXPECT_EQ(n.nextNode.get(), last ? end : path.GetChild(k + 1)) << p.name << k;
      EXPECT_EQ(n.nodeState, last ? "NextPoint" : "PreviousPoint") << p.name << k;
      EXPECT_EQ(n.mode, p.twoWay ? "TwoWay" : "OnWay") << p.name << k;
      EXPECT_FLOAT_EQ(n.widthDistance, p.width);
    }
  }
}

// Unlit junctions are checked for their way count and light flag only; the phase checks apply to
// lit ones.
TEST_F(CityNetworkTest, LitJunctionsRunTwoPhasesWithAPostPerWay) {
  int lit = 0;
  for (const city::Junction& j : data.junctions) {
    const auto& c = *eng::GameObject::Find(j.name)->GetComponent<game::WaysControl>();
    EXPECT_EQ(c.ways, int(j.ways.size()));
    EXPECT_EQ(c.TCActive, j.lights);
    if (!j.lights) continue;
    ++lit;
    EXPECT_EQ(c.TrafficWays, 2);
    EXPECT_FLOAT_EQ(c.TrafficTime, 12);
    // One way of each pair goes while the other pair stops.
    int going = 0;
    // Each comparison adds 0 or 1, so the sum is the number of ways on green.
    for (const auto& n : c.waysConnected) going += n->trafficMode == game::TrafficMode::Go;
    EXPECT_EQ(going, 2) << j.name;
  }
  EXPECT_EQ(lit, 6);
  // Four posts for each of the six lit junctions makes 24.
  EXPECT_EQ(stats.lightPosts, 4 * lit);
  // Each post faces the cars arriving at its node: its head looks back along the path.
  for (const game::TrafficLight* post : eng::FindObjectsOfType<game::TrafficLight>()) {
    const game::Node& n = *post->currentNode->GetComponent<game::Node>();
    // The neighbour on the path's side: the next node for a path's first node, the previous one
    // otherwise. The other neighbour would be the junction.
    const eng::Transform* along = n.firistNode ? n.nextNode.get() : n.previousNode.get();
    const eng::Vector3 out = eng::Vec3::Normalized(along->position() - n.transform().position());
    // A dot product above 0.99 allows about 8 degrees between the two directions.
    EXPECT_GT(eng::Vec3::Dot(post->transform().forward(), out), 0.99f) << n.parentPath;
    EXPECT_LT(eng::Vec3::Distance(post->transform().position(), n.transform().position()), 20.0f);
  }
}

}  // namespace
