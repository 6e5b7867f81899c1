// The built city in a headless engine: ground under the fixed points, the
// tags of the ground kinds and the batch count.
#include "content/city/city_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "content/layers.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "content/city_data/test_city_file.h"

namespace city {
namespace {

class CityBuildTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto d = CityData::Load(TestCityFile());
    ASSERT_TRUE(d);
    data = new CityData(std::move(*d));
  }
  static void TearDownTestSuite() { delete data; }
  void SetUp() override {
    engine = std::make_unique<eng::Engine>();
    engine->BeginCreation();
    stats = BuildCity(*data);
    engine->EndCreation();
    engine->RunFrames(1);
  }
  void TearDown() override { engine.reset(); }
  static CityData* data;
  std::unique_ptr<eng::Engine> engine;
  CityStats stats;
};
CityData* CityBuildTest::data = nullptr;

TEST_F(CityBuildTest, FixedPointsAreOnOpenGroundNearHeightTwenty) {
  const Placements& P = data->placements;
  for (Vector3 p : {P.carStart.pos, P.playerStart.pos, P.playerRescue, P.carRescue}) {
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(p + Vector3(0, 5, 0), {0, -1, 0}, hit, 20.0f, eng::LayerMask::All,
                                      eng::QueryTriggerInteraction::Ignore))
        << p.x << "," << p.z;
    EXPECT_NEAR(hit.point.y, 20.0f, 0.2f);
    std::string tag = hit.collider->gameObject().tag;
    EXPECT_TRUE(tag == "Street" || tag == "Stone") << tag;
    std::vector<eng::Collider*> around;
    eng::Physics::OverlapSphere(Vector3(p.x, hit.point.y + 1.2f, p.z), 1.0f, around, eng::LayerMask::All,
                                eng::QueryTriggerInteraction::Ignore);
    EXPECT_TRUE(around.empty()) << "something stands at " << p.x << "," << p.z;
  }
}

TEST_F(CityBuildTest, GroundKindsCarryTheirTagsAndTheSeaIsWater) {
  struct Case {
    Vector3 from;
    const char* tag;
  };
  const Case cases[] = {
      {{720, 25, 795}, "Street"},   // the avenue by the start
      {{720, 25, 804}, "Street"},   // its sidewalk
      {{425, 25, 1020}, "Grass"},   // the park lawn
      {{700, 25, 850}, "Stone"},    // the start square
      {{0, 25, 800}, "Water"},      // the sea
      {{2100, 25, 2100}, "Floor"},  // an interior
  };
  for (const Case& c : cases) {
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(c.from, {0, -1, 0}, hit, 20.0f, eng::LayerMask::All,
                                      eng::QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().tag, c.tag) << c.from.x << "," << c.from.z;
  }
  std::vector<eng::Collider*> zone;
  eng::Physics::OverlapSphere({100, 20.5f, 800}, 0.5f, zone, eng::LayerMask::All, eng::QueryTriggerInteraction::Collide);
  EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [](auto* c) { return c->gameObject().tag == "sea_zone" && c->isTrigger(); }));
}

// Everything a player walks up to in the city: each spot must lie on
// walkable ground (a pavement, lawn, square, field or the beach, near the
// spot's height), at least `clear` metres off every road (where traffic,
// tagged as cars too, would take a pickup), and with a sphere of that
// radius round its middle touching no building, wall or prop.
TEST_F(CityBuildTest, EveryPickupStandsOnWalkableGroundOffTheRoadsAndClearOfBuildingsAndProps) {
  struct Group {
    const char* what;
    std::vector<Vector3> spots;
    float clear;   // metres: the trigger sphere's radius and a little more
    float middle;  // height of the sphere's centre above the spot
  };
  std::vector<Vector3> packs, salePoints;
  for (const Pack& p : data->placements.packs) packs.push_back(p.pos);
  for (const House& h : data->placements.houses) salePoints.push_back(h.salePoint);
  const Group groups[] = {
      {"coin", data->placements.coins, 1.0f, 0.9f},
      {"pack", packs, 1.0f, 0.9f},
      {"sale point", salePoints, 2.0f, 1.0f},  // its area is 4 m across
      {"house agent", {data->placements.houseAgent.pos}, 1.0f, 1.0f},
  };
  const int notGround = ~(1 << content::layers::kGround);
  for (const Group& g : groups) {
    for (size_t i = 0; i < g.spots.size(); ++i) {
      const Vector3 p = g.spots[i];
      SCOPED_TRACE(std::string(g.what) + " " + std::to_string(i) + " at " + std::to_string(p.x) + "," +
                   std::to_string(p.z));
      eng::RaycastHit hit;
      ASSERT_TRUE(eng::Physics::Raycast(p + Vector3(0, 2, 0), {0, -1, 0}, hit, 4.0f, eng::LayerMask::All,
                                        eng::QueryTriggerInteraction::Ignore));
      const std::string tag = hit.collider->gameObject().tag;
      EXPECT_TRUE(tag == "Street" || tag == "Grass" || tag == "Stone") << "on " << tag;
      EXPECT_NEAR(hit.point.y, p.y, 0.05f) << "the spot lies on the ground";
      for (const Road& r : data->roads) {
        const Rect near{r.area.minX - g.clear, r.area.minZ - g.clear, r.area.maxX + g.clear, r.area.maxZ + g.clear};
        EXPECT_FALSE(near.Contains(p.x, p.z)) << "on or by the road at " << r.centerLine;
      }
      std::vector<eng::Collider*> around;
      eng::Physics::OverlapSphere(p + Vector3(0, g.middle, 0), g.clear, around, notGround,
                                  eng::QueryTriggerInteraction::Ignore);
      EXPECT_TRUE(around.empty()) << "against " << around.front()->gameObject().name;
      // Props may also stand as objects of their own, outside the city's batches.
      for (const Prop& prop : data->props) {
        const float d = glm::distance(Vector3(p.x, 0, p.z), Vector3(prop.pose.pos.x, 0, prop.pose.pos.z));
        EXPECT_GE(d, g.clear) << "by a " << prop.kind;
      }
    }
  }
}

// Each room's lamps hang inside it, below its ceiling and clear of every
// floor, wall and ceiling (a lamp inside a slab lights nothing).
TEST_F(CityBuildTest, EveryLampOfARoomHangsInsideItBelowTheCeiling) {
  const float g = data->groundHeight;
  for (const Interior& room : data->placements.interiors) {
    const float ceiling = g + (room.upperFloor ? room.upperY - g + room.height : room.height);
    ASSERT_FALSE(room.lights.empty()) << room.name;
    for (const Vector3& lamp : room.lights) {
      SCOPED_TRACE(room.name + " lamp at " + std::to_string(lamp.x) + "," + std::to_string(lamp.y) + "," +
                   std::to_string(lamp.z));
      EXPECT_TRUE(room.floor.Contains(lamp.x, lamp.z));
      EXPECT_GT(lamp.y, g + 2.0f) << "over a walker's head";
      EXPECT_LT(lamp.y, ceiling - 0.2f);
      std::vector<eng::Collider*> touching;
      eng::Physics::OverlapSphere(lamp, 0.25f, touching, eng::LayerMask::All, eng::QueryTriggerInteraction::Ignore);
      EXPECT_TRUE(touching.empty()) << "inside " << touching.front()->gameObject().name;
    }
  }
}

// The nearest drawn face straight above `from`, as its height and whether
// it faces down towards `from` (seen, not culled as a back face).
struct Overhead {
  float y = 1e9f;
  bool facesDown = false;
};
Overhead NearestFaceAbove(const Vector3& from) {
  Overhead best;
  for (const eng::MeshRenderer* r : eng::FindObjectsOfType<eng::MeshRenderer>()) {
    Vector3 lo, hi;
    r->GetBounds(lo, hi);
    if (from.x < lo.x || from.x > hi.x || from.z < lo.z || from.z > hi.z || hi.y < from.y) continue;
    const eng::Transform& t = r->transform();
    const eng::Mesh& m = *r->mesh;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
      const Vector3 a = t.TransformPoint(m.vertices[m.triangles[i]]);
      const Vector3 b = t.TransformPoint(m.vertices[m.triangles[i + 1]]);
      const Vector3 c = t.TransformPoint(m.vertices[m.triangles[i + 2]]);
      // Where the vertical line through `from` crosses the triangle.
      const float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
      if (std::abs(d) < 1e-9f) continue;  // a vertical face
      const float u = ((from.x - a.x) * (c.z - a.z) - (c.x - a.x) * (from.z - a.z)) / d;
      const float v = ((b.x - a.x) * (from.z - a.z) - (from.x - a.x) * (b.z - a.z)) / d;
      if (u < 0 || v < 0 || u + v > 1) continue;
      const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
      if (y <= from.y || y >= best.y) continue;
      best = {y, glm::cross(b - a, c - a).y < 0};  // a face is drawn on the side its winding turns to
    }
  }
  return best;
}

// From inside each room, looking up: the ceiling (and, under the country
// house's upper floor, that floor) shows its underside; boxes of the city
// have no bottom faces, so without one the sky shows through.
TEST_F(CityBuildTest, EveryRoomIsClosedOverheadSeenFromInside) {
  const float g = data->groundHeight;
  for (const Interior& room : data->placements.interiors) {
    SCOPED_TRACE(room.name);
    const Rect& f = room.floor;
    const float ceiling = g + (room.upperFloor ? room.upperY - g + room.height : room.height);
    struct Look {
      Vector3 from;
      float expected;
    };
    std::vector<Look> looks;
    if (room.upperFloor) {
      const Rect& u = *room.upperFloor;
      // The hall in front of the upper floor, and under it.
      looks.push_back({{(f.minX + f.maxX) / 2, g + 1.7f, (f.minZ + u.minZ) / 2 - 0.5f}, ceiling});
      looks.push_back({{(u.minX + u.maxX) / 2, g + 1.7f, (u.minZ + u.maxZ) / 2}, room.upperY - 0.5f});
    } else {
      looks.push_back({{(f.minX + f.maxX) / 2, g + 1.7f, (f.minZ + f.maxZ) / 2}, ceiling});
    }
    for (const Look& l : looks) {
      const Overhead o = NearestFaceAbove(l.from);
      EXPECT_NEAR(o.y, l.expected, 0.01f) << "above " << l.from.x << ", " << l.from.z;
      EXPECT_TRUE(o.facesDown) << "above " << l.from.x << ", " << l.from.z;
    }
  }
}

// The big layer (buildings, ground, trees, lamps) in a few hundred batches;
// the small props on their own layer in cells small enough for the
// camera's distance for that layer to drop the far ones.
TEST_F(CityBuildTest, StaticBatchingKeepsDrawCallsInTheLowHundredsAndSmallPropsInSmallCells) {
  int big = 0, small = 0;
  for (const eng::MeshRenderer* r : eng::FindObjectsOfType<eng::MeshRenderer>()) {
    const int layer = r->gameObject().layer;
    if (layer == content::layers::kSmallProps) {
      ++small;
      Vector3 lo, hi;
      r->GetBounds(lo, hi);
      EXPECT_LT(std::max(hi.x - lo.x, hi.z - lo.z), 70) << r->gameObject().name;
    } else {
      big += layer == 0;
    }
  }
  EXPECT_GT(big, 20);
  EXPECT_LT(big, 400);
  EXPECT_GT(small, 20) << "benches, bins, signs and fences";
  EXPECT_EQ(big + small, stats.batches) << "every batch on one of the two layers";
  EXPECT_GT(stats.colliders, 500);
  std::cout << "city: " << stats.objects << " objects, " << stats.batches << " batches, " << stats.colliders
            << " colliders, " << stats.triangles << " triangles\n";
}

}  // namespace
}  // namespace city
