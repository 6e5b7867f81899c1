// The built city in a headless engine: ground under the fixed points, the
// tags of the ground kinds and the batch count.
#include "content/city/city_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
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

TEST_F(CityBuildTest, StaticBatchingKeepsDrawCallsInTheLowHundreds) {
  EXPECT_GT(stats.batches, 20);
  EXPECT_LT(stats.batches, 400);
  EXPECT_GT(stats.colliders, 500);
  std::cout << "city: " << stats.objects << " objects, " << stats.batches << " batches, " << stats.colliders
            << " colliders, " << stats.triangles << " triangles\n";
}

}  // namespace
}  // namespace city
