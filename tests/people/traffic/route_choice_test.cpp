// Lane offsets and the route choice at junctions, on a driver whose car
// does not move: many seeded draws, the ways' effects on the route, and the
// cases that must end (no way out, names that are no numbers).
#include <gtest/gtest.h>

#include <map>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "traffic_fixture.h"

namespace {

using game::AIVehicle;
using game::WayMove;

class RouteTest : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    Build(Cross());
    eng::Random::InitState(7);
    driver = eng::GameObject::Create("driver")->AddComponent<AIVehicle>();
  }
  AIVehicle* driver = nullptr;
};

TEST_F(RouteTest, LaneOffsetsStayInTheirRangeAndAreDrawnOncePerWidth) {
  struct Case {
    bool oneWay;
    float width, lo, hi;
  };
  // Two-way offsets keep right of the road line, at most 20 out.
  const Case cases[] = {{true, 3.5f, -3.5f, 3.5f}, {false, 5, 3, 5}, {false, 30, 3, 20}, {false, 2, 3, 3}};
  game::Node& node = NodeOf("n", 3);
  for (const Case& c : cases) {
    node.widthDistance = c.width;
    driver->oneWay = c.oneWay;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 400; ++i) {
      driver->maxWidthDistance = -1;  // a new road
      AIAccess::Refresh(*driver, node);
      lo = std::min(lo, driver->widthDistance);
      hi = std::max(hi, driver->widthDistance);
    }
    EXPECT_GE(lo, c.lo) << c.width;
    EXPECT_LE(hi, c.hi) << c.width;
    EXPECT_LT(lo, c.lo + 0.1f * (c.hi - c.lo) + 1e-3f) << c.width;
    EXPECT_GT(hi, c.hi - 0.1f * (c.hi - c.lo) - 1e-3f) << c.width;
    // On the same road the offset is kept, also for widths outside 3 … 20.
    const float kept = driver->widthDistance;
    for (int i = 0; i < 5; ++i) AIAccess::Refresh(*driver, node);
    EXPECT_EQ(driver->widthDistance, kept) << c.width;
  }
}

TEST_F(RouteTest, EveryOtherExitIsAboutEquallyLikelyAndTheWayInNever) {
  game::WaysControl& j = *eng::GameObject::Find("J")->GetComponent<game::WaysControl>();
  std::map<eng::Transform*, int> picks;
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) {
    driver->lastNode = j.way1;  // arrived by "s"
    driver->wayActive = false;
    ++picks[AIAccess::RandomWay(*driver, j)];
  }
  EXPECT_EQ(picks.count(j.way1.get()), 0u);
  ASSERT_EQ(picks.size(), 3u);
  for (auto [way, n] : picks) EXPECT_NEAR(n, kDraws / 3, kDraws / 20) << way->gameObject().name;
}

TEST_F(RouteTest, TheChosenWaySetsDirectionRoadKindAndEntryState) {
  game::WaysControl& j = *eng::GameObject::Find("J")->GetComponent<game::WaysControl>();
  j.way2Mode = 0;  // "n" as a one-way road
  struct Case {
    const char* path;
    int node;
    WayMove move;
    bool oneWay;
    const char* statue;
  };
  // Entering at node "1" drives forward; at the last node, backward.
  const Case cases[] = {{"n", 1, WayMove::Right, true, "PreviousPoint"},
                        {"w", kSteps + 1, WayMove::Left, false, "NextPoint"},
                        {"e", 1, WayMove::Right, false, "PreviousPoint"}};
  int seen = 0;
  for (int i = 0; i < 200 && seen != 7; ++i) {
    driver->lastNode = j.way1;
    eng::Transform* way = AIAccess::RandomWay(*driver, j);
    for (int c = 0; c < 3; ++c) {
      if (way != &NodeOf(cases[c].path, cases[c].node).transform()) continue;
      seen |= 1 << c;
      EXPECT_EQ(driver->wayMove, cases[c].move) << cases[c].path;
      EXPECT_EQ(driver->oneWay, cases[c].oneWay) << cases[c].path;
      EXPECT_EQ(driver->myStatue, cases[c].statue) << cases[c].path;
    }
  }
  EXPECT_EQ(seen, 7);
}

TEST_F(RouteTest, JunctionsWithoutAWayOutKeepTheJunctionAsTargetAndEnd) {
  eng::log::StartCapture();
  // A two-way junction entered by way 1 leaves by way 2, always.
  game::WaysControl& j = *eng::GameObject::Find("J")->GetComponent<game::WaysControl>();
  j.ways = 2;
  for (int i = 0; i < 50; ++i) {
    driver->lastNode = j.way1;
    EXPECT_EQ(AIAccess::RandomWay(*driver, j), j.way2.get());
  }
  // A dead end: its one way is the way in.
  game::WaysControl& s = *eng::GameObject::Find("S")->GetComponent<game::WaysControl>();
  driver->lastNode = s.way1;
  EXPECT_EQ(AIAccess::RandomWay(*driver, s), &s.transform());
  // Two ways, both the way in.
  s.ways = 2;
  s.way2 = s.way1;
  EXPECT_EQ(AIAccess::RandomWay(*driver, s), &s.transform());
  EXPECT_EQ(AIAccess::RandomWay(*driver, s), &s.transform());
  int lines = 0;
  for (const std::string& l : eng::log::Captured()) lines += l.find("no way out of S") != std::string::npos;
  EXPECT_EQ(lines, 1);
  eng::log::StopCapture();
}

TEST_F(RouteTest, AWayNodeNamedByNoNumberCountsAsEnteringAtTheStart) {
  eng::log::StartCapture();
  game::WaysControl& j = *eng::GameObject::Find("J")->GetComponent<game::WaysControl>();
  j.ways = 2;
  j.way2->gameObject().name = "end";
  driver->lastNode = j.way1;
  EXPECT_EQ(AIAccess::RandomWay(*driver, j), j.way2.get());
  EXPECT_EQ(driver->wayMove, WayMove::Right);
  driver->lastNode = j.way1;
  AIAccess::RandomWay(*driver, j);
  int lines = 0;
  for (const std::string& l : eng::log::Captured()) lines += l.find("not a number: end") != std::string::npos;
  EXPECT_EQ(lines, 1);
  eng::log::StopCapture();
}

}  // namespace
