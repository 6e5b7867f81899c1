// Two cars coming up to the unlit cross junction at the same moment: one
// from the south, one from the north. Whichever path meets the other's
// (into the same exit, or across it: a turn across the oncoming lane), one
// gives way and neither touches the other; paths that do not meet cross
// together. A car from a one-way street leading in gives way like the others.
#include <gtest/gtest.h>

#include "traffic_fixture.h"

namespace game {
struct GiveWayAccess {
  // Sends the car from the way it arrives by to way `exit` of the junction:
  // the car works out its way in and its line across, then takes that exit.
  static void Route(AIVehicle& v, WaysControl& j, eng::Transform& arrival, int exit) {
    v.lastNode = &arrival;
    v.PlanCrossing(j);
    v.exitWay_ = exit;
    v.crossPath_ = j.PathAcross(arrival, exit);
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
  game::WaysControl& J() { return *eng::GameObject::Find("J")->GetComponent<game::WaysControl>(); }

  // The two cars through the junction and 30 m along their exits at the
  // same cruise speed (not the one each draws on its first frame): whether
  // both got through, whether one of them gave way and how often the first
  // touched another car.
  void CrossBoth(game::AIVehicle& a, game::AIVehicle& b, bool& crossed, bool& gaveWay, int& touches) {
    engine->Frame(kDt);
    a.forwardSpeed = b.forwardSpeed = content::traffic::kForwardSpeed;
    auto* aTouches = a.gameObject().AddComponent<Touches>();
    bool aIn = false, bIn = false;
    auto out = [&](const game::AIVehicle& v, bool& in) {
      in |= v.currentNode.get() == &J().transform();
      return in && eng::Vec3::Magnitude(Pos(v)) > 30;
    };
    gaveWay = false;
    crossed = Until([&] {
      gaveWay |= game::GiveWayAccess::heldInLine(a) || game::GiveWayAccess::heldInLine(b);
      return out(a, aIn) & out(b, bIn);
    }, 40);
    touches = aTouches->count;
  }
};

TEST_F(GiveWayTest, PathsThatMeetCrossOneAfterTheOther) {
  Build(Cross());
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
    game::AIVehicle& up = Car("s", 15, 2);
    game::AIVehicle& down = Car("n", 5, 1);
    game::GiveWayAccess::Route(up, J(), NodeOf("s", kSteps + 1).transform(), k.northboundExit);
    game::GiveWayAccess::Route(down, J(), NodeOf("n", 1).transform(), k.southboundExit);
    bool crossed = false, gaveWay = false;
    int touches = 0;
    CrossBoth(up, down, crossed, gaveWay, touches);
    EXPECT_TRUE(crossed);
    EXPECT_EQ(touches, 0) << "never touched";
    EXPECT_EQ(gaveWay, k.meet);
    eng::Destroy(&up.gameObject());
    eng::Destroy(&down.gameObject());
    Seconds(0.5f);
  }
}

TEST_F(GiveWayTest, ACarFromAOneWayStreetLeadingInGivesWayToo) {
  // The west arm one-way towards J, as the city's one-way streets end: J
  // lists no way for it, since nobody leaves by it. J's ways: 1 the south
  // arm, 2 the north arm, 3 the east arm.
  city::CityData d = Cross();
  d.paths[2].twoWay = false;
  d.junctions[3].ways = {{2, true, 0}};
  d.junctions[0].ways.erase(d.junctions[0].ways.begin() + 2);
  Build(d);
  game::AIVehicle& up = Car("s", 15, 2);
  game::AIVehicle& east = Car("w", 15, 2);
  // A right turn and straight on into the east arm.
  game::GiveWayAccess::Route(up, J(), NodeOf("s", kSteps + 1).transform(), 3);
  game::GiveWayAccess::Route(east, J(), NodeOf("w", kSteps + 1).transform(), 3);
  bool crossed = false, gaveWay = false;
  int touches = 0;
  CrossBoth(up, east, crossed, gaveWay, touches);
  EXPECT_TRUE(crossed);
  EXPECT_TRUE(gaveWay);
  EXPECT_EQ(touches, 0) << "never touched";
}

}  // namespace
