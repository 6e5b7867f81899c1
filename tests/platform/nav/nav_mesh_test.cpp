// The navigation mesh on a small street: two sidewalks at kerb height on
// either side of a 10 m road (no geometry: not walkable), joined by a
// crossing, with a kiosk standing on the north sidewalk.
#include "platform/nav/nav_mesh.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"

namespace eng {
namespace {

constexpr float kKerb = 20.15f;

NavMeshSource Street() {
  NavMeshSource s;
  s.AddRect(0, 0, 100, 4, kKerb, NavArea::Walkable);    // south sidewalk, z 0..4
  s.AddRect(0, 14, 100, 18, kKerb, NavArea::Walkable);  // north sidewalk, z 14..18
  s.AddRect(46, 4, 50, 14, 20.0f, NavArea::Walkable);   // crossing over the road
  s.AddBox({70, kKerb, 14}, {74, kKerb + 2.5f, 18}, NavArea::Blocked);  // kiosk
  return s;
}

class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    ASSERT_TRUE(NavMesh::LoadOrBuild(Street(), NavMeshBuildSettings{}, {}));
  }
  // A walker whose body something else moves (as root motion moves a
  // pedestrian), its agent following the body.
  NavMeshAgent& FollowedWalker(const Vector3& at) {
    GameObject* go = GameObject::Create("walker");
    go->transform().SetPosition(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->updatePosition = false;
    agent->followTransform = true;
    return *agent;
  }
  // Moves the walker's body at its agent's desired velocity, frame by frame.
  void WalkAsAsked(NavMeshAgent& agent, int frames) {
    Transform& body = agent.transform();
    for (int i = 0; i < frames; ++i) {
      engine->RunFrames(1);
      body.SetPosition(body.position() + agent.desiredVelocity() * (1.0f / 60));
    }
  }
  std::unique_ptr<Engine> engine;
};

TEST_F(NavMeshTest, CoversSidewalksAndCrossingButNotTheRoadOrTheKiosk) {
  struct Case {
    Vector3 at;
    bool onMesh;
  };
  const Case cases[] = {
      {{20, kKerb, 2}, true},    // south sidewalk
      {{20, kKerb, 16}, true},   // north sidewalk
      {{48, 20.0f, 9}, true},    // crossing
      {{20, 20.0f, 9}, false},   // road, mid-block
      {{72, kKerb, 16}, false},  // inside the kiosk
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    bool found = NavMesh::SamplePosition(c.at, hit, 0.5f, NavArea::Mask(NavArea::Walkable));
    EXPECT_EQ(found, c.onMesh) << c.at.x << "," << c.at.z;
    if (found) {
      EXPECT_NEAR(hit.position.y, c.at.y, 0.3f);
      EXPECT_EQ(hit.mask, 1);
    }
  }
}

// A house standing on a yard: the walls alone would leave its floor an
// island of walkable ground inside them, where the yard runs under it.
TEST_F(NavMeshTest, NothingInsideABlockedBoxIsWalkable) {
  NavMeshSource yard;
  yard.AddRect(0, 0, 40, 40, kKerb, NavArea::Walkable);
  yard.AddBox({10, kKerb - 0.15f, 10}, {30, kKerb + 8, 26}, NavArea::Blocked);  // set into the ground
  ASSERT_TRUE(NavMesh::LoadOrBuild(yard, NavMeshBuildSettings{}, {}));
  const std::pair<Vector3, bool> cases[] = {
      {{5, kKerb, 18}, true},    // the yard beside it
      {{20, kKerb, 33}, true},   // behind it
      {{20, kKerb, 18}, false},  // its middle
      {{11, kKerb, 11}, false},  // by a corner inside
  };
  for (const auto& [at, onMesh] : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(at, hit, 0.5f, NavArea::Mask(NavArea::Walkable)), onMesh) << at.x << "," << at.z;
  }
}

TEST_F(NavMeshTest, PointOffTheSidewalkSnapsOntoItsEdgeAndAreaMaskFilters) {
  NavMeshHit hit;
  // 3 m out over the road from the south sidewalk's edge (z = 4).
  ASSERT_TRUE(NavMesh::SamplePosition({30, 20.0f, 7}, hit, 4.0f, 1));
  EXPECT_NEAR(hit.position.x, 30.0f, 0.5f);
  EXPECT_GT(hit.position.z, 3.0f);
  EXPECT_LE(hit.position.z, 4.0f);
  EXPECT_NEAR(hit.position.y, kKerb, 0.3f);
  EXPECT_NEAR(hit.distance, glm::distance(hit.position, Vector3(30, 20.0f, 7)), 1e-4f);

  EXPECT_FALSE(NavMesh::SamplePosition({30, 20.0f, 7}, hit, 2.0f, 1));  // too far
  EXPECT_FALSE(NavMesh::SamplePosition({20, kKerb, 2}, hit, 1.0f, 2));  // no such area
  EXPECT_FALSE(hit.hit);
}

TEST_F(NavMeshTest, TriangulationStaysOnTheWalkableGeometry) {
  NavMeshTriangulation tri = NavMesh::CalculateTriangulation();
  ASSERT_FALSE(tri.indices.empty());
  EXPECT_EQ(tri.indices.size(), tri.areas.size() * 3);
  float area = 0;
  for (size_t t = 0; t < tri.areas.size(); ++t) {
    EXPECT_EQ(tri.areas[t], NavArea::Walkable);
    Vector3 a = tri.vertices[size_t(tri.indices[t * 3])], b = tri.vertices[size_t(tri.indices[t * 3 + 1])],
            c = tri.vertices[size_t(tri.indices[t * 3 + 2])];
    area += 0.5f * glm::length(glm::cross(b - a, c - a));
    for (const Vector3& v : {a, b, c}) {
      bool onSidewalk = v.z <= 4.01f || v.z >= 13.99f;
      bool onCrossing = v.x >= 45.99f && v.x <= 50.01f;
      EXPECT_TRUE(onSidewalk || onCrossing) << v.x << "," << v.z;
    }
  }
  // 2 × 400 m² of sidewalk + 40 m² of crossing, less the kiosk and the
  // agent-radius margin along every edge.
  EXPECT_GT(area, 600.0f);
  EXPECT_LT(area, 840.0f);
}

TEST_F(NavMeshTest, AgentCrossesTheRoadAndStopsAtItsDestination) {
  GameObject* go = GameObject::Create("walker");
  go->transform().SetPosition({10, kKerb, 2});
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->speed = 2.0f;
  agent->stoppingDistance = 0.3f;
  const Vector3 goal{60, kKerb, 16};
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_TRUE(agent->pathPending());
  engine->RunFrames(1);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  // Around by the crossing: longer than the straight line.
  EXPECT_GT(agent->remainingDistance(), glm::distance(Vector3(10, 0, 2), Vector3(60, 0, 16)) + 5.0f);

  float lowestZInRoad = 100;
  for (int i = 0; i < 60 * 60 && agent->remainingDistance() > agent->stoppingDistance; ++i) {
    engine->RunFrames(1);
    Vector3 p = go->transform().position();
    if (p.z > 4.5f && p.z < 13.5f) {
      EXPECT_GE(p.x, 45.9f) << "left the crossing at z " << p.z;
      EXPECT_LE(p.x, 50.1f) << "left the crossing at z " << p.z;
      lowestZInRoad = std::min(lowestZInRoad, p.z);
    }
  }
  EXPECT_LT(lowestZInRoad, 100.0f);  // it did use the crossing
  EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance);
  engine->RunFrames(30);
  EXPECT_LT(glm::length(agent->velocity()), 0.05f);
  EXPECT_LT(glm::distance(go->transform().position(), goal), 0.6f);
}

TEST_F(NavMeshTest, StoppedAgentHoldsAndOnlyTheSimulatedPositionMovesWithoutPositionUpdate) {
  GameObject* go = GameObject::Create("walker");
  go->transform().SetPosition({10, kKerb, 2});
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->SetDestination({40, kKerb, 2});
  agent->isStopped = true;
  engine->RunFrames(60);
  EXPECT_NEAR(go->transform().position().x, 10.0f, 0.01f);
  EXPECT_GT(glm::length(agent->desiredVelocity()), 1.0f);  // it still wants to go

  agent->isStopped = false;
  agent->updatePosition = false;
  engine->RunFrames(60);
  EXPECT_NEAR(go->transform().position().x, 10.0f, 0.01f);
  EXPECT_GT(agent->nextPosition().x, 11.0f);
}

// A body moved by something else at the agent's desired velocity (as root
// motion moves a walker), standing 0.8 m out over the road beside the south
// sidewalk (z 0..4; the mesh ends 0.4 m inside the kerb): the agent steers
// the body back onto the sidewalk instead of leading it along the kerb.
TEST_F(NavMeshTest, AFollowedBodyBesideTheMeshIsSteeredBackOntoIt) {
  NavMeshAgent& agent = FollowedWalker({10, kKerb, 3.6f});
  Transform& body = agent.transform();
  engine->RunFrames(1);
  body.SetPosition({10, 20.0f, 4.4f});
  ASSERT_TRUE(agent.SetDestination({40, kKerb, 3.5f}));
  WalkAsAsked(agent, 60 * 5);
  EXPECT_GT(body.position().x, 15.0f) << "it walked on";
  EXPECT_LT(body.position().z, 3.6f) << "back on the sidewalk";
}

// A followed body thrown from the south sidewalk to the middle of the road,
// 5 m from any mesh (as a car's hit throws a pedestrian): the agent is led
// back onto a sidewalk and walks on to its goal; one placed out there from
// the start gets onto the mesh once its body walks within reach.
TEST_F(NavMeshTest, AFollowedBodyThrownOutOfReachOfTheMeshIsLedBackOntoIt) {
  NavMeshAgent& agent = FollowedWalker({10, kKerb, 2});
  Transform& body = agent.transform();
  ASSERT_TRUE(agent.SetDestination({40, kKerb, 2}));
  engine->RunFrames(1);
  body.SetPosition({10, 20.0f, 9});
  NavMeshHit hit;
  ASSERT_FALSE(NavMesh::SamplePosition(body.position(), hit, 4.5f, NavMesh::AllAreas));
  WalkAsAsked(agent, 60 * 15);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_LT(glm::distance(body.position(), Vector3(40, kKerb, 2)), 1.0f) << "at its goal";

  GameObject* lost = GameObject::Create("lost");
  lost->transform().SetPosition({30, 20.0f, 9});
  auto* off = lost->AddComponent<NavMeshAgent>();
  engine->RunFrames(2);
  EXPECT_FALSE(off->isOnNavMesh());
  EXPECT_FALSE(off->SetDestination({40, kKerb, 2}));
  lost->transform().SetPosition({30, 20.0f, 5});
  engine->RunFrames(2);
  EXPECT_TRUE(off->isOnNavMesh());
}

TEST_F(NavMeshTest, AgentStepsAroundAnObstacleInItsWay) {
  GameObject* blocker = GameObject::Create("player");
  blocker->transform().SetPosition({20, kKerb, 2});
  blocker->AddComponent<NavMeshObstacle>()->radius = 0.4f;
  GameObject* go = GameObject::Create("walker");
  go->transform().SetPosition({10, kKerb, 2});
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->radius = 0.4f;
  agent->SetDestination({30, kKerb, 2});
  float closest = 100;
  for (int i = 0; i < 60 * 20; ++i) {
    engine->RunFrames(1);
    closest = std::min(closest, glm::distance(go->transform().position(), blocker->transform().position()));
  }
  EXPECT_GT(closest, 0.5f);
  EXPECT_GT(go->transform().position().x, 29.0f);
}

TEST_F(NavMeshTest, CacheIsReusedForTheSameSourceAndRebuiltWhenItChanges) {
  auto dir = std::filesystem::temp_directory_path() / ("nav_cache_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / "navmesh.bin";
  log::StartCapture();
  ASSERT_TRUE(NavMesh::LoadOrBuild(Street(), {}, file));
  EXPECT_TRUE(log::Contains("navmesh: built"));
  ASSERT_TRUE(std::filesystem::exists(file));

  log::StartCapture();
  ASSERT_TRUE(NavMesh::LoadOrBuild(Street(), {}, file));
  EXPECT_TRUE(log::Contains("navmesh: loaded"));
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({20, kKerb, 2}, hit, 0.5f, 1));

  NavMeshSource changed = Street();
  changed.AddRect(0, 30, 10, 40, kKerb, NavArea::Walkable);
  log::StartCapture();
  ASSERT_TRUE(NavMesh::LoadOrBuild(changed, {}, file));
  EXPECT_TRUE(log::Contains("navmesh: built"));
  EXPECT_TRUE(NavMesh::SamplePosition({5, kKerb, 35}, hit, 0.5f, 1));

  log::StopCapture();
  std::filesystem::remove_all(dir);
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A cache is read back with its tile data as Save wrote it, changed, and
// saved again: its checksum holds, so only the check of its values stops it.
void Resave(const std::filesystem::path& file, void (*change)(NavMeshData&)) {
  std::string problem;
  auto data = NavMeshData::Load(file, NavMeshBuildHash(Street(), {}), problem);
  ASSERT_TRUE(data) << problem;
  change(*data);
  ASSERT_TRUE(data->Save(file));
}

struct DamagedCache {
  const char* name;
  void (*damage)(const std::filesystem::path& file);
};

// Layout: a 32-byte header (source hash at 8), then origin, tile width, max
// tiles (at 48), max polygons, tile count, and the tiles from byte 60 on.
const DamagedCache kDamagedCaches[] = {
    {"empty", [](const std::filesystem::path& f) { WriteBytes(f, ""); }},
    {"cut in its header", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 20); }},
    {"cut in a tile", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, Bytes(f).size() - 100); }},
    {"longer than it says", [](const std::filesystem::path& f) { WriteBytes(f, Bytes(f) + "x"); }},
    {"a flipped bit in the source hash",
     [](const std::filesystem::path& f) {
       std::string b = Bytes(f);
       b[9] ^= 0x10;
       WriteBytes(f, b);
     }},
    {"a flipped bit in the tile count",
     [](const std::filesystem::path& f) {
       std::string b = Bytes(f);
       b[57] ^= 0x01;
       WriteBytes(f, b);
     }},
    {"flipped bits in the tiles",
     [](const std::filesystem::path& f) {
       std::string b = Bytes(f);
       for (size_t i = 100; i < b.size(); i += 97) b[i] ^= 0x24;
       WriteBytes(f, b);
     }},
    {"max tiles INT_MAX", [](const std::filesystem::path& f) {
       Resave(f, [](NavMeshData& d) { d.maxTiles = std::numeric_limits<int>::max(); });
     }},
    {"max tiles below the tile count", [](const std::filesystem::path& f) {
       Resave(f, [](NavMeshData& d) { d.maxTiles = 1; d.tiles.resize(2, d.tiles[0]); });
     }},
    {"max polygons INT_MAX", [](const std::filesystem::path& f) {
       Resave(f, [](NavMeshData& d) { d.maxPolysPerTile = std::numeric_limits<int>::max(); });
     }},
    {"a tile width that is no number", [](const std::filesystem::path& f) {
       Resave(f, [](NavMeshData& d) { d.tileWidth = std::numeric_limits<float>::quiet_NaN(); });
     }},
    {"a tile of another kind", [](const std::filesystem::path& f) {
       Resave(f, [](NavMeshData& d) { d.tiles[0][0] ^= 0xff; });
     }},
    {"another city's cache",
     [](const std::filesystem::path& f) {
       NavMeshSource other = Street();
       other.AddRect(0, 30, 10, 40, kKerb, NavArea::Walkable);
       ASSERT_TRUE(NavMesh::LoadOrBuild(other, {}, f));
     }},
};

// Whatever the damage, the mesh works from the first start: the cache is
// deleted with one line saying why, built again, and used at the next start.
TEST_F(NavMeshTest, ADamagedCacheIsDeletedAndBuiltAgainAndTheRebuiltOneIsUsed) {
  auto dir = std::filesystem::temp_directory_path() / ("nav_damage_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "navmesh.bin";
  log::SetQuiet(true);
  for (const DamagedCache& c : kDamagedCaches) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file);
    ASSERT_TRUE(NavMesh::LoadOrBuild(Street(), {}, file));
    c.damage(file);
    log::StartCapture();
    ASSERT_TRUE(NavMesh::LoadOrBuild(Street(), {}, file));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({20, kKerb, 2}, hit, 0.5f, 1));
    EXPECT_FALSE(NavMesh::SamplePosition({5, kKerb, 35}, hit, 0.5f, 1));
    int told = 0;
    for (const auto& line : log::Captured()) told += line.find(file.string() + " is not to be used") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(log::Contains("navmesh: built"));

    log::StartCapture();
    ASSERT_TRUE(NavMesh::LoadOrBuild(Street(), {}, file));
    EXPECT_TRUE(log::Contains("navmesh: loaded"));
    EXPECT_TRUE(NavMesh::SamplePosition({20, kKerb, 2}, hit, 0.5f, 1));
  }
  log::StopCapture();
  log::SetQuiet(false);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
