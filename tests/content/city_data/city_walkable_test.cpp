// The city's walkable mesh: on sidewalks, not on roads; points near a
// sidewalk snap onto it; the shipped city loads the mesh built with the
// game, a changed one builds it and reuses the cache next to the
// preference file.
#include "content/city/city_walkable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/core/data_folder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/prefs/prefs.h"
#include "test_city_file.h"

namespace city {
namespace {

class CityWalkableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto d = CityData::Load(TestCityFile());
    ASSERT_TRUE(d);
    data = new CityData(std::move(*d));
    folder = std::filesystem::temp_directory_path() / ("city_walk_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
  }
  static void TearDownTestSuite() {
    delete data;
    std::filesystem::remove_all(folder);
  }
  void SetUp() override {
    eng::Prefs::Open(folder / "prefs.sqlite");
    engine = std::make_unique<eng::Engine>();
    eng::log::StartCapture();
    ASSERT_TRUE(LoadCityNavMesh(*data));
  }
  void TearDown() override {
    eng::log::StopCapture();
    engine.reset();
    eng::Prefs::Close();
  }
  static inline CityData* data = nullptr;
  static inline std::filesystem::path folder;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(CityWalkableTest, CoversSidewalksSquaresAndParkButNotRoads) {
  struct Case {
    Vector3 at;
    bool walkable;
  };
  const Case cases[] = {
      {{720, 20.15f, 804}, true},    // sidewalk north of the start avenue
      {{700, 20.1f, 850}, true},     // start square
      {{425, 20.1f, 1000}, true},    // park
      {{720, 20.0f, 795}, false},    // start avenue, mid-block
      {{720, 20.0f, 791}, false},
      {{350, 20.0f, 720}, false},    // a one-way street
      {{915, 30.0f, 880}, false},    // inside the apartment tower
      {{209.3f, 20.15f, 448.58f}, false},  // a bin on a sidewalk: walkers go round it
      {{361.5f, 20.1f, 954.4f}, false},    // a fence piece of the park
      {{190, 20.05f, 200.6f}, false},      // on the land's south edge wall
  };
  for (const Case& c : cases) {
    eng::NavMeshHit hit;
    EXPECT_EQ(eng::NavMesh::SamplePosition(c.at, hit, 0.5f, 1), c.walkable) << c.at.x << "," << c.at.z;
  }
}

TEST_F(CityWalkableTest, PointThreeMetresOffASidewalkSnapsOntoIt) {
  eng::NavMeshHit hit;
  // The sidewalk's kerb is at z 802; 799 is 3 m out over the road.
  ASSERT_TRUE(eng::NavMesh::SamplePosition({720, 20.0f, 799}, hit, 4.0f, 1));
  EXPECT_GE(hit.position.z, 802.0f);
  EXPECT_LE(hit.position.z, 806.0f);
  EXPECT_NEAR(hit.position.x, 720.0f, 0.5f);
  EXPECT_NEAR(hit.position.y, 20.15f, 0.25f);
}

TEST_F(CityWalkableTest, TheShippedCityLoadsTheMeshBuiltWithTheGame) {
  EXPECT_TRUE(eng::log::Contains("navmesh: loaded"));
  EXPECT_TRUE(eng::log::Contains(eng::DataFolder::BuiltFile("city/city_navmesh.bin").string()));
  EXPECT_FALSE(std::filesystem::exists(folder / "city_navmesh.bin")) << "no cache for the shipped city";
}

TEST_F(CityWalkableTest, AChangedCityIsBuiltOnceAndThenReadFromTheCacheBesideThePreferenceFile) {
  CityData changed = *data;
  changed.buildings.pop_back();
  eng::log::StartCapture();
  ASSERT_TRUE(LoadCityNavMesh(changed));
  EXPECT_TRUE(eng::log::Contains("navmesh: built"));
  EXPECT_TRUE(std::filesystem::exists(folder / "city_navmesh.bin"));
  eng::log::StartCapture();
  ASSERT_TRUE(LoadCityNavMesh(changed));
  EXPECT_TRUE(eng::log::Contains("navmesh: loaded"));
  EXPECT_TRUE(eng::log::Contains((folder / "city_navmesh.bin").string()));
}

}  // namespace
}  // namespace city
