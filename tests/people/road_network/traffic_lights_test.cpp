// Junction lights: the phase cycle written into the ways' nodes, freezing
// far from the player, and the lamps of a light post.
#include <gtest/gtest.h>

#include "people/TrafficLight.h"
#include "road_fixture.h"

namespace {

using game::TrafficMode;

// "X" at the origin with two ways (the starts of paths "w" and "s"), lights
// on: phase 1 lets way 1 go, phase 2 way 2; 12 s of green.
city::CityData LitJunction(bool lights = true) {
  city::CityData d;
  d.paths.push_back(RoadTest::Path("w", 0, 10, 60, 3, true, 0, -1));
  d.paths.push_back(RoadTest::Path("s", 0, -10, -60, 3, true, 0, -1));
  city::Junction j = RoadTest::Junction("X", {0, 0.5f, 0}, {{0, true, 1}, {1, true, 1}});
  // Only this switch differs between the two variants. Phases, green time and posts stay filled
  // in, so a run without lights shows the effect of the switch alone.
  j.lights = lights;
  j.phases = {1, 2};
  j.greenTime = 12;
  j.lightPosts = {{1, {{3, 0, 8}, 180}}, {2, {{-3, 0, -8}, 0}}};
  d.junctions.push_back(j);
  return d;
}

class LightsTest : public RoadTest {
 protected:
  // Reads the mode from the first node of the way's path rather than from the junction, so the
  // checks cover what the cycle has written into the nodes.
  TrafficMode Way(int k) const { return NodeOf(k == 1 ? "w" : "s", 1).trafficMode; }
  void ExpectModes(TrafficMode a, TrafficMode b, const char* when) {
    EXPECT_EQ(Way(1), a) << when;
    EXPECT_EQ(Way(2), b) << when;
  }
};

TEST_F(LightsTest, TwoPhasesTakeTurnsWithThreeSecondsOfAmberBetween) {
  Build(LitJunction());
  // The waits add up to a running clock. Way 1 is checked at 0.1 s and 11.9 s, just inside its 12
  // s of green, then amber at 12.2 s and 14.8 s, and phase 2 at 15.1 s. Each check keeps a small
  // margin from the change, so a frame more or less does not matter.
  Seconds(0.1f);
  ExpectModes(TrafficMode::Go, TrafficMode::Stop, "start");
  EXPECT_TRUE(NodeOf("w", 1).trafficNode);
  Seconds(11.8f);
  ExpectModes(TrafficMode::Go, TrafficMode::Stop, "end of green");
  Seconds(0.3f);
  ExpectModes(TrafficMode::Wait, TrafficMode::Wait, "amber");
  Seconds(2.6f);
  ExpectModes(TrafficMode::Wait, TrafficMode::Wait, "end of amber");
  Seconds(0.3f);
  ExpectModes(TrafficMode::Stop, TrafficMode::Go, "phase 2");
  EXPECT_EQ(JunctionOf("X").TrafficNumber, 2);
  // Now at 26.6 s, shortly before the second green ends at 15 + 12 = 27 s. The next wait leads to
  // 30.2 s, past the second amber, where the full 30 s cycle starts over.
  Seconds(11.5f);
  ExpectModes(TrafficMode::Stop, TrafficMode::Go, "phase 2 green");
  Seconds(3.6f);
  ExpectModes(TrafficMode::Go, TrafficMode::Stop, "round again");
  EXPECT_EQ(JunctionOf("X").TrafficNumber, 1);
  // Nodes in no phase are never touched.
  EXPECT_EQ(NodeOf("w", 2).trafficMode, TrafficMode::Go);
  EXPECT_FALSE(NodeOf("w", 2).trafficNode);
}

TEST_F(LightsTest, FarFromThePlayerTheCycleFreezesAndResumesWhereItStopped) {
  Build(LitJunction());
  Seconds(5);
  // The timer counts down: after 5 s of a 12 s green about 7 s are left.
  const float left = JunctionOf("X").TrafficTimer;
  player->SetPosition({301, 0, 0});
  Seconds(30);
  EXPECT_FLOAT_EQ(JunctionOf("X").TrafficTimer, left);
  ExpectModes(TrafficMode::Go, TrafficMode::Stop, "frozen");
  // 301 and 299 lie on either side of the 300 limit round the junction. Waiting out the remaining
  // green plus 0.2 s must then land in the 3 s of amber.
  player->SetPosition({299, 0, 0});
  Seconds(left + 0.2f);
  ExpectModes(TrafficMode::Wait, TrafficMode::Wait, "resumed");
}

TEST_F(LightsTest, WithoutLightsEveryNodeKeepsItsAuthoredMode) {
  Build(LitJunction(false));
  NodeOf("s", 1).trafficMode = TrafficMode::Stop;  // as authored
  // Longer than a green and its amber (15 s), so a running cycle would have swapped the two modes
  // by now.
  Seconds(20);
  ExpectModes(TrafficMode::Go, TrafficMode::Stop, "no lights");
  EXPECT_FALSE(NodeOf("w", 1).trafficNode);
}

TEST_F(LightsTest, APostLightsOnlyItsNodesLampAndIsDarkFarAway) {
  Build(LitJunction());
  EXPECT_EQ(stats.lightPosts, 2);
  std::vector<game::TrafficLight*> posts = eng::FindObjectsOfType<game::TrafficLight>();
  ASSERT_EQ(posts.size(), 2u);
  auto lit = [](const game::TrafficLight& l) {
    return std::string(l.redLight->activeSelf() ? "R" : "") + (l.yellowLight->activeSelf() ? "Y" : "") +
           (l.greenLight->activeSelf() ? "G" : "");
  };
  // The search promises no order here, so each post is identified by the node it is tied to.
  const game::TrafficLight& first = posts[0]->currentNode.get() == &NodeOf("w", 1).transform() ? *posts[0] : *posts[1];
  const game::TrafficLight& second = &first == posts[0] ? *posts[1] : *posts[0];
  Seconds(0.1f);
  EXPECT_EQ(lit(first), "G");
  EXPECT_EQ(lit(second), "R");
  // At 12.6 s the junction is in amber, which both ways share, so both posts show yellow.
  Seconds(12.5f);
  EXPECT_EQ(lit(first), "Y");
  EXPECT_EQ(lit(second), "Y");
  player->SetPosition({0, 0, 211});  // 201 from the first post's node, still within 300 of the junction
  Seconds(0.1f);
  EXPECT_EQ(lit(first), "");
  EXPECT_EQ(lit(second), "");
}

}  // namespace
