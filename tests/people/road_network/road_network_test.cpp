// Paths, nodes and junctions as built from the road data: links, the node
// states, the road kinds decided at a path's first node and the log lines
// for missing links.
#include <gtest/gtest.h>

#include "people/VehiclePath.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "road_fixture.h"

namespace {

using game::Node;

// Junction "J0" at the origin: way 1 the start of two-way path "a" (north to
// "J1", which takes a's end as a one-way way), way 2 the start of one-way path
// "b" (east, ending at no junction). Path "c" starts at no junction.
city::CityData SmallNetwork() {
  city::CityData d;
  d.paths.push_back(RoadTest::Path("a", 0, 10, 90, 4, true, 0, 1));
  d.paths.push_back(RoadTest::Path("b", 10, 10, 60, 3, false, 0, -1));
  d.paths.push_back(RoadTest::Path("c", -10, 10, 60, 3, false, -1, 1));
  d.junctions.push_back(RoadTest::Junction("J0", {0, 0.5f, 0}, {{0, true, 1}, {1, true, 0}}));
  d.junctions.push_back(RoadTest::Junction("J1", {0, 0.5f, 100}, {{0, false, 0}}));
  return d;
}

TEST_F(RoadTest, NodesLinkInOrderAndTheirEndsToTheJunctions) {
  Build(SmallNetwork());
  eng::Transform* j0 = &eng::GameObject::Find("J0")->transform();
  eng::Transform* j1 = &eng::GameObject::Find("J1")->transform();
  EXPECT_EQ(NodeOf("a", 1).previousNode.get(), j0);
  EXPECT_EQ(NodeOf("a", 1).nextNode.get(), &NodeOf("a", 2).transform());
  EXPECT_EQ(NodeOf("a", 3).previousNode.get(), &NodeOf("a", 2).transform());
  EXPECT_EQ(NodeOf("a", 4).nextNode.get(), j1);
  EXPECT_TRUE(NodeOf("a", 1).firistNode);
  EXPECT_TRUE(NodeOf("a", 4).lastNode);
  EXPECT_EQ(NodeOf("b", 2).parentPath, "b");
  EXPECT_FLOAT_EQ(NodeOf("b", 2).widthDistance, 4.5f);

  // Only a node whose next is a junction is a "NextPoint"; a node without a
  // next node has no state.
  EXPECT_EQ(NodeOf("a", 4).nodeState, "NextPoint");
  EXPECT_EQ(NodeOf("c", 3).nodeState, "NextPoint");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(NodeOf("a", k).nodeState, "PreviousPoint") << k;
  EXPECT_EQ(NodeOf("b", 3).nodeState, "");

  auto& j = JunctionOf("J0");
  EXPECT_EQ(j.ways, 2);
  EXPECT_EQ(j.way1.get(), &NodeOf("a", 1).transform());
  EXPECT_EQ(j.way2.get(), &NodeOf("b", 1).transform());
  EXPECT_EQ(j.way3.get(), nullptr);
  EXPECT_EQ(j.waysConnected[1].get(), &NodeOf("b", 1));
  EXPECT_EQ(eng::GameObject::Find("a")->GetComponent<game::VehiclePath>()->firstNode.get(),
            &NodeOf("a", 1).transform());
}

TEST_F(RoadTest, APathTakesTheRoadKindOfItsFirstNodeAndLogsMissingLinks) {
  eng::log::StartCapture();
  Build(SmallNetwork());
  struct Case {
    const char* path;
    int nodes;
    const char* mode;
  };
  // a: two-way at its start, though its end is a one-way way of J1.
  for (const Case& c : {Case{"a", 4, "TwoWay"}, Case{"b", 3, "OnWay"}, Case{"c", 3, "OneWay"}})
    for (int k = 1; k <= c.nodes; ++k) EXPECT_EQ(NodeOf(c.path, k).mode, c.mode) << c.path << k;

  EXPECT_TRUE(eng::log::Contains("NextNode is missing on : b Node 3"));
  EXPECT_TRUE(eng::log::Contains("previousNode is missing on : c Node 1"));
  int missing = 0;
  for (const std::string& line : eng::log::Captured()) missing += line.find("is missing on") != std::string::npos;
  EXPECT_EQ(missing, 2);
  eng::log::StopCapture();
}

TEST_F(RoadTest, NodeTriggersSitOnALayerThatCollidesWithNothing) {
  Build(SmallNetwork());
  const Node& n = NodeOf("a", 2);
  EXPECT_EQ(n.gameObject().layer, content::roads::kRoadNodeLayer);
  auto* trigger = n.GetComponent<eng::SphereCollider>();
  ASSERT_TRUE(trigger);
  EXPECT_TRUE(trigger->isTrigger());
  for (int layer = 0; layer < 32; ++layer)
    EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(content::roads::kRoadNodeLayer, layer)) << layer;
  // Found by a sphere search on the node layer.
  std::vector<eng::Collider*> found;
  eng::Physics::OverlapSphere(n.transform().position(), 5.0f, found, 1 << content::roads::kRoadNodeLayer);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->gameObject(), &n.gameObject());
}

}  // namespace
