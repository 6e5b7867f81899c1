// The authored city: placements where the game expects them, and a road
// network that the traffic can drive (links, junction ways, lights).
#include "content/city/city_data.h"
#include "test_city_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace city {
namespace {

// Loads the city on first use and shares that one copy between the tests in this process. A failed
// load is reported as a failure of whichever test asked first; later callers get the same empty
// CityData with no second load message, so their own checks fail on empty lists.
const CityData& City() {
  static const CityData data = [] {
    const auto file = TestCityFile();
    auto d = CityData::Load(file);
    if (!d) ADD_FAILURE() << "cannot load " << file;
    return d ? *d : CityData{};
  }();
  return data;
}

// Looks at x and z only, so height never matters. Edges count as inside: with maxX at 2500, a
// point at x 2500 passes and one at 2500.1 does not.
bool InBounds(const Vector3& p) {
  const Rect& b = City().placements.worldBounds;
  return p.x >= b.minX && p.x <= b.maxX && p.z >= b.minZ && p.z <= b.maxZ;
}

TEST(CityData, EverythingLiesInsideTheWorldBounds) {
  const CityData& c = City();
  const Rect& b = c.placements.worldBounds;
  // The four limits are pinned to literals because InBounds reads them from the same file. Without
  // this, widening the bounds in the data would let misplaced items pass unnoticed.
  EXPECT_EQ(b.minX, -500);
  EXPECT_EQ(b.maxX, 2500);
  EXPECT_EQ(b.minZ, -570);
  EXPECT_EQ(b.maxZ, 2500);
  for (const Building& h : c.buildings) EXPECT_TRUE(InBounds({h.x, 0, h.z})) << h.name;
  for (const Prop& p : c.props) EXPECT_TRUE(InBounds(p.pose.pos)) << p.kind;
  for (const RoadPath& p : c.paths)
    for (const Vector3& n : p.nodes) EXPECT_TRUE(InBounds(n)) << p.name;
  const Placements& P = c.placements;
  // A copy, so the other kinds of point can be appended without touching the shared city. They all
  // go through one check and are reported by coordinates, since a bare point has no name.
  std::vector<Vector3> points = P.coins;
  for (auto& k : P.packs) points.push_back(k.pos);
  for (auto& d : P.drops) points.push_back(d.pos);
  for (auto& f : P.carFinderPoints) points.push_back(f.pos);
  for (auto& i : P.interiors) points.insert(points.end(), {i.arriveIn, i.arriveOut, i.doorIn.center, i.doorOut.center});
  for (auto& t : P.ratingTerminals) points.push_back(t.pos);
  for (auto& p : points) EXPECT_TRUE(InBounds(p)) << p.x << "," << p.z;
  std::vector<Rect> areas = c.sea;
  areas.push_back(c.beach);
  // Two opposite corners are enough: bounds and areas are both axis-aligned, so whatever lies
  // between the corners is inside too.
  for (const Rect& r : areas)
    EXPECT_TRUE(InBounds({r.minX, 0, r.minZ}) && InBounds({r.maxX, 0, r.maxZ}));
}

TEST(CityData, FixedStartAndRescuePointsAreTheGamesOwn) {
  const Placements& P = City().placements;
  // Positions are compared with plain equality, while the yaw is allowed the few representable
  // steps of EXPECT_FLOAT_EQ. Editing any of these points in the city file means editing the
  // literal here.
  EXPECT_EQ(P.carStart.pos, Vector3(696.4f, 20.65f, 799.6f));
  EXPECT_FLOAT_EQ(P.carStart.yaw, -90.1f);
  EXPECT_EQ(P.playerStart.pos, Vector3(695.7f, 20.8f, 828.14f));
  EXPECT_EQ(P.playerRescue, Vector3(676.1f, 21.0f, 857.7f));
  EXPECT_EQ(P.carRescue, Vector3(686.4f, 21.0f, 855.6f));
}

TEST(CityData, HoldsEveryPlacementTheGameNeeds) {
  const CityData& c = City();
  const Placements& P = c.placements;
  EXPECT_GE(c.buildings.size(), 60u);
  EXPECT_GE(P.coins.size(), 35u);
  EXPECT_GE(P.carFinderPoints.size(), 40u);
  EXPECT_EQ(P.ratingTerminals.size(), 3u);

  // Sorting makes the order in the file irrelevant. Comparing with 1 to 20 then catches a gap, a
  // repeat and an extra in one go: two packs numbered 7 and none numbered 8 would give 7, 7, 9
  // where 7, 8, 9 is expected.
  std::vector<int> packs;
  for (auto& k : P.packs) packs.push_back(k.pack_nomber);
  std::sort(packs.begin(), packs.end());
  std::vector<int> oneToTwenty(20);
  for (int i = 0; i < 20; ++i) oneToTwenty[size_t(i)] = i + 1;
  EXPECT_EQ(packs, oneToTwenty);

  // Sets drop order and repeats, so this fixes which names and which ids occur, not which id
  // belongs to which name.
  std::set<std::string> drops;
  std::set<int> ids;
  for (auto& d : P.drops) drops.insert(d.name), ids.insert(d.id);
  EXPECT_EQ(drops, (std::set<std::string>{"Drop_wheel03", "Drop_wheel04", "Drop_wheel05", "Drop_spoiler02",
                                          "Drop_spoiler03", "Drop_wheel06"}));
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6}));

  // Has to be an ASSERT, as the loop indexes three houses. Their order in the file matters: house
  // number n must sit at index n - 1.
  ASSERT_EQ(P.houses.size(), 3u);
  for (int n = 1; n <= 3; ++n) {
    const House& h = P.houses[size_t(n - 1)];
    EXPECT_EQ(h.count_this_house, n);
    // A house refers to its building and its interior by name, so renaming either one in the city
    // file without the house breaks the link.
    EXPECT_TRUE(std::any_of(c.buildings.begin(), c.buildings.end(), [&](auto& b) { return b.name == h.building; }));
    EXPECT_TRUE(std::any_of(P.interiors.begin(), P.interiors.end(), [&](auto& i) { return i.name == h.interior; }));
  }
  ASSERT_EQ(P.prompts.size(), 2u);
  EXPECT_EQ(P.prompts[0].number, 0);
  EXPECT_EQ(P.prompts[1].number, 1);
  // Each arrival point is paired with the door that leads back. It must be farther from the door's
  // centre, seen from above, than half the door's longer side plus 0.5: a door 1.2 by 0.2 needs
  // more than 1.1.
  for (const Interior& in : P.interiors) {
    EXPECT_TRUE(in.floor.Contains(in.arriveIn.x, in.arriveIn.z)) << in.name;
    // Arriving must not stand in the doorway that leads back.
    for (auto [door, at] : {std::pair{in.doorOut, in.arriveIn}, std::pair{in.doorIn, in.arriveOut}})
      EXPECT_GT(glm::distance(Vector3(at.x, 0, at.z), Vector3(door.center.x, 0, door.center.z)),
                std::max(door.size.x, door.size.z) / 2 + 0.5f) << in.name;
  }
}

TEST(CityData, FixedPointsStandClearOfBuildingsAndProps) {
  const CityData& c = City();
  const Placements& P = c.placements;
  for (Vector3 p : {P.carStart.pos, P.playerStart.pos, P.playerRescue, P.carRescue}) {
    // The footprint is grown by 2 on every side, and a point is too close only if it falls inside
    // on both axes. For a building 20 wide and 10 deep that means under 12 from the centre in x
    // and under 7 in z.
    for (const Building& h : c.buildings)
      EXPECT_FALSE(std::abs(p.x - h.x) < h.width / 2 + 2 && std::abs(p.z - h.z) < h.depth / 2 + 2) << h.name;
    for (const Prop& q : c.props)
      EXPECT_GT(glm::distance(Vector3(p.x, 0, p.z), Vector3(q.pose.pos.x, 0, q.pose.pos.z)), 3.0f) << q.kind;
  }
}

// Checks the links in both directions, then looks for dead ends. A road end is named by the path's
// index and a flag: true is the end at its first node, which belongs to junction start, and false
// is the end at its last node, which belongs to junction end.
TEST(CityData, RoadPathsAreLinkedToTheirJunctionsBothWays) {
  const CityData& c = City();
  ASSERT_GE(c.junctions.size(), 12u);
  EXPECT_GE(std::count_if(c.junctions.begin(), c.junctions.end(), [](auto& j) { return j.lights; }), 6);
  EXPECT_TRUE(std::any_of(c.paths.begin(), c.paths.end(), [](auto& p) { return p.twoWay; }));
  EXPECT_TRUE(std::any_of(c.paths.begin(), c.paths.end(), [](auto& p) { return !p.twoWay; }));

  for (size_t pi = 0; pi < c.paths.size(); ++pi) {
    const RoadPath& p = c.paths[pi];
    ASSERT_GE(p.nodes.size(), 2u) << p.name;
    // Both values index the junction list below, so a negative one must stop the test here. A path
    // whose ends share a junction is refused too; the strict nearer-junction comparison could not
    // hold for it.
    ASSERT_TRUE(p.start >= 0 && p.end >= 0 && p.start != p.end) << p.name;
    for (size_t k = 1; k < p.nodes.size(); ++k) {
      float d = glm::distance(p.nodes[k - 1], p.nodes[k]);
      EXPECT_GT(d, 5.0f) << p.name;
      EXPECT_LT(d, 40.0f) << p.name;
    }
    // Each end's junction is the nearer one, and lists the end as a way
    // wherever cars may enter the road from there.
    auto listed = [&](int j, bool first) {
      // Counts rather than searches, so an end listed twice fails as surely as one left out.
      return std::count_if(c.junctions[size_t(j)].ways.begin(), c.junctions[size_t(j)].ways.end(),
                           [&](const JunctionWay& w) { return w.path == int(pi) && w.first == first; });
    };
    EXPECT_LT(glm::distance(p.nodes.front(), c.junctions[size_t(p.start)].pos),
              glm::distance(p.nodes.front(), c.junctions[size_t(p.end)].pos)) << p.name;
    // A one-way path 7 must appear once as (7, true) at its start junction and not at all as (7,
    // false) at its end junction. A two-way path appears once at each.
    EXPECT_EQ(listed(p.start, true), 1) << p.name;
    EXPECT_EQ(listed(p.end, false), p.twoWay ? 1 : 0) << p.name;
  }

  for (const Junction& j : c.junctions) {
    ASSERT_GE(j.ways.size(), 1u) << j.name;
    ASSERT_LE(j.ways.size(), 4u) << j.name;
    std::set<std::pair<int, bool>> seen;
    for (const JunctionWay& w : j.ways) {
      ASSERT_TRUE(w.path >= 0 && w.path < int(c.paths.size())) << j.name;
      const RoadPath& p = c.paths[size_t(w.path)];
      EXPECT_TRUE(seen.insert({w.path, w.first}).second) << j.name;
      // Compares addresses, so the path must lead back to this very junction and not to another
      // with the same contents.
      EXPECT_EQ(&c.junctions[size_t(w.first ? p.start : p.end)], &j) << j.name;
      EXPECT_EQ(w.mode, p.twoWay ? 1 : 0) << j.name;
    }
    if (j.lights) {
      EXPECT_EQ(j.ways.size(), 4u) << j.name;
      // Each phase is a bit mask with one bit per way. Together the phases must cover every way
      // and set no bit beyond the last: with four ways, 0101 and 1010 combine to 1111, which is
      // 15.
      int all = 0;
      for (int m : j.phases) all |= m;
      EXPECT_EQ(all, (1 << j.ways.size()) - 1) << j.name;
      EXPECT_GE(j.phases.size(), 2u);
      EXPECT_GT(j.greenTime, 0.0f);
      EXPECT_EQ(j.lightPosts.size(), j.ways.size()) << j.name;
    }
  }

  // A car arriving at a junction always has somewhere else to go.
  for (size_t pi = 0; pi < c.paths.size(); ++pi) {
    const RoadPath& p = c.paths[pi];
    // Driving forwards ends at the last node, and a two-way road can also be driven back to its
    // first. The way just arrived by does not count as an exit, so a junction listing only that
    // one fails.
    std::vector<std::pair<int, bool>> arrivals{{p.end, false}};
    if (p.twoWay) arrivals.push_back({p.start, true});
    for (auto [j, first] : arrivals) {
      const auto& ways = c.junctions[size_t(j)].ways;
      EXPECT_TRUE(std::any_of(ways.begin(), ways.end(), [&](auto& w) { return w.path != int(pi) || w.first != first; }))
          << p.name;
    }
  }
}

// Each rating kiosk (about 2.5 m across with its host) stands on walkable
// ground, off the roads and clear of props.
TEST(CityData, RatingKiosksStandClearOnWalkableGround) {
  const CityData& c = City();
  for (const Pose& t : c.placements.ratingTerminals) {
    const float x = t.pos.x, z = t.pos.z;
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(z));
    // One rectangle of any of these kinds is enough. The road check that follows is separate,
    // because areas could overlap and a point could then be in both.
    bool walkable = false;
    for (const auto* areas : {&c.sidewalks, &c.plazas, &c.parks, &c.fields})
      for (const Rect& r : *areas) walkable = walkable || r.Contains(x, z);
    EXPECT_TRUE(walkable || c.beach.Contains(x, z));
    for (const auto& road : c.roads) EXPECT_FALSE(road.area.Contains(x, z));
    for (const Prop& p : c.props)
      EXPECT_GT(std::hypot(p.pose.pos.x - x, p.pose.pos.z - z), 2.5f) << p.kind;
  }
}

}  // namespace
}  // namespace city
