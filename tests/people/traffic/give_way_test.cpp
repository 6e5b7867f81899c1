// Two cars coming up to the unlit cross junction at the same moment: one
// from the south, one from the north. Whichever path meets the other's
// (into the same exit, or across it: a turn across the oncoming lane), one
// gives way and neither touches the other; paths that do not meet cross
// together.
#include <gtest/gtest.h>

#include "traffic_fixture.h"

namespace game {
struct GiveWayAccess {
  // Sends the car from the way it arrives by to way `exit` of the junction.
  static void Route(AIVehicle& v, WaysControl& j, eng::Transform& arrival, int exit) {
    v.plannedAt_ = &j;
    v.crossingAt_ = &j;
    v.entryWay_ = j.WayOf(&arrival);
    v.exitWay_ = exit;
    v.crossPath_ = j.PathAcross(v.entryWay_, exit);
  }
  static bool heldInLine(const AIVehicle& v) { return v.queued_; }
};
}  // namespace game

namespace {

// Counts the car's contacts with other cars.
class Touches : public eng::Component {
 public:
  int count = 0;
  void OnCollisionEnter(const eng::Collision& c) override {
    count += c.gameObject->transform().root().gameObject().GetComponent<game::AIVehicle>() != nullptr;
  }
};

class GiveWayTest : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    Build(Cross());
  }
};

TEST_F(GiveWayTest, PathsThatMeetCrossOneAfterTheOther) {
  // J's ways: 1 the south arm, 2 the north arm, 3 the west arm, 4 the east arm.
  struct Case {
    const char* what;
    int northboundExit, southboundExit;
    bool meet;
  };
  for (const Case k : {Case{"straight on against a left turn across it", 2, 4, true},
                       Case{"a right and a left turn into the same exit", 4, 4, true},
                       Case{"straight on both ways", 2, 1, false}}) {
    SCOPED_TRACE(k.what);
    game::WaysControl& j = *eng::GameObject::Find("J")->GetComponent<game::WaysControl>();
    game::AIVehicle& up = Car("s", 15, 2);
    game::AIVehicle& down = Car("n", 5, 1);
    game::GiveWayAccess::Route(up, j, NodeOf("s", kSteps + 1).transform(), k.northboundExit);
    game::GiveWayAccess::Route(down, j, NodeOf("n", 1).transform(), k.southboundExit);
    up.forwardSpeed = down.forwardSpeed = content::traffic::kForwardSpeed;
    auto* upTouches = up.gameObject().AddComponent<Touches>();
    bool gaveWay = false, upIn = false, downIn = false;
    // Both through the junction and 30 m along their exits.
    auto out = [&](const game::AIVehicle& v, bool& in) {
      in |= v.currentNode.get() == &j.transform();
      return in && eng::Vec3::Magnitude(Pos(v)) > 30;
    };
    const bool crossed = Until([&] {
      gaveWay |= game::GiveWayAccess::heldInLine(up) || game::GiveWayAccess::heldInLine(down);
      return out(up, upIn) & out(down, downIn);
    }, 40);
    EXPECT_TRUE(crossed);
    EXPECT_EQ(upTouches->count, 0) << "never touched";
    EXPECT_EQ(gaveWay, k.meet);
    eng::Destroy(&up.gameObject());
    eng::Destroy(&down.gameObject());
    Seconds(0.5f);
  }
}

}  // namespace
