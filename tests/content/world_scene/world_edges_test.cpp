// Nothing gets lost at the edges of the world: from the start square and
// from points near the walled east and south edges and the beach, the car at
// full throttle and the walker go straight along 16 headings for up to two
// simulated minutes. Each run ends on the land or in a restart of the level
// (the car in the sea), and neither spends more than 5 s fallen. A car
// driving off the beach into the sea restarts the level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "content/world_scene/world_scene.h"
#include "people/ThirdPersonCharacter.h"
#include "people/ThirdPersonUserControl.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "vehicle/AIVehicle.h"
#include "vehicle/GameControl.h"

namespace {

namespace fs = std::filesystem;
using eng::GameObject;
using eng::Vector3;

struct Start {
  const char* name;
  float x, z;
};
const Start kStarts[] = {
    {"StartSquare", 700, 842}, {"NearTheEastWall", 1380, 800}, {"NearTheSouthWall", 700, 215}, {"OnTheBeach", 90, 800}};

bool OnTheLand(const Vector3& p) { return p.x > 70 && p.x < 1400 && p.z > 200 && p.z < 1400 && p.y > 15; }

struct Run {
  Start start;
  bool drive;
};

class WorldEdgesTest : public ::testing::TestWithParam<Run> {
 protected:
  void SetUp() override {
    eng::AudioSystem::SetHeadless(true);
    eng::log::SetQuiet(true);
    dir = fs::temp_directory_path() / ("world_edges_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    eng::Prefs::Open(dir / "prefs.sqlite");
    content::SetWorldPopulation(false);  // the edges, not the people or the traffic, on every heading
    content::SetWorldTraffic(0);
  }
  void TearDown() override {
    engine.reset();
    content::SetWorldPopulation(true);
    content::SetWorldTraffic(content::kDefaultTrafficCars);
    eng::Prefs::Close();
    eng::log::SetQuiet(false);
    fs::remove_all(dir);
  }

  // Loads the world with the car or the walker at the start facing `yaw`.
  GameObject* Place(float yaw) {
    engine.reset();
    eng::ClassValues::ResetAll();
    engine = std::make_unique<eng::Engine>();
    eng::SceneManager::ClearRegistry();
    content::RegisterWorldScene();
    engine->LoadSceneNow(content::kWorldSceneIndex);
    engine->RunFrames(5);
    GameObject* car = GameObject::Find("PlayerCar");
    GameObject* player = GameObject::Find("Player");
    const Start& s = GetParam().start;
    if (GetParam().drive) {
      player->transform().SetPosition({s.x + 10, 20.5f, s.z + 10});
      car->transform().SetPosition({s.x, 20.8f, s.z});
      car->transform().SetEulerAngles({0, yaw, 0});
      car->GetComponent<game::AIVehicle>()->vehicleStatus = game::VehicleStatus::Player;
      game::GameControl::accelFwd = 1;
      return car;
    }
    player->GetComponent<game::ThirdPersonUserControl>()->SetEnabled(false);
    player->transform().SetPosition({s.x, 20.5f, s.z});
    return player;
  }

  fs::path dir;
  std::unique_ptr<eng::Engine> engine;
};

// Under the sanitizers a two-minute walk along each of the sixteen headings
// outlasts the test timeout, so there every fourth heading is walked.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kWalkHeadingStep = 4;
#else
constexpr int kWalkHeadingStep = 1;
#endif

TEST_P(WorldEdgesTest, EveryHeadingEndsOnTheLandOrInARestart) {
  const bool drive = GetParam().drive;
  const float fallen = drive ? 10.0f : -10.0f;
  for (int heading = 0; heading < 16; heading += drive ? 1 : kWalkHeadingStep) {
    const float yaw = 22.5f * float(heading);
    SCOPED_TRACE("heading " + std::to_string(yaw));
    eng::Ref<GameObject> mover = Place(yaw);
    const Vector3 along{std::sin(eng::Mathf::Deg2Rad * yaw), 0, std::cos(eng::Mathf::Deg2Rad * yaw)};
    auto* walker = mover->GetComponent<game::ThirdPersonCharacter>();
    float fallenFor = 0, longestFallen = 0;
    Vector3 last{}, fiveSecondsAgo = mover->transform().position();
    for (int frame = 1; frame <= 120 * 60 && mover; ++frame) {
      if (walker) walker->Move(along, false, false);
      engine->RunFrames(1);
      if (!mover) break;  // the level restarted
      last = mover->transform().position();
      fallenFor = last.y < fallen ? fallenFor + 1.0f / 60 : 0;
      longestFallen = std::max(longestFallen, fallenFor);
      if (frame % (5 * 60) == 0) {
        if (eng::Vec3::Distance(last, fiveSecondsAgo) < 0.5f) break;  // stopped against something: it stays
        fiveSecondsAgo = last;
      }
    }
    EXPECT_LE(longestFallen, 5.0f);
    if (mover) EXPECT_TRUE(OnTheLand(last)) << last.x << ", " << last.y << ", " << last.z;
  }
}

std::vector<Run> Runs() {
  std::vector<Run> runs;
  for (const Start& s : kStarts)
    for (bool drive : {true, false}) runs.push_back({s, drive});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Runs, WorldEdgesTest, ::testing::ValuesIn(Runs()), [](const auto& info) {
  return std::string(info.param.start.name) + (info.param.drive ? "Driving" : "Walking");
});

// Off the beach at full throttle: the car meets the water and the level
// starts again.
TEST(WorldSea, DrivingIntoTheSeaFromTheBeachRestartsTheLevel) {
  eng::AudioSystem::SetHeadless(true);
  eng::log::SetQuiet(true);
  eng::Prefs::OpenInMemory();
  eng::ClassValues::ResetAll();
  auto engine = std::make_unique<eng::Engine>();
  eng::SceneManager::ClearRegistry();
  content::RegisterWorldScene();
  engine->LoadSceneNow(content::kWorldSceneIndex);
  engine->RunFrames(5);
  eng::Ref<GameObject> car = GameObject::Find("PlayerCar");
  car->transform().SetPosition({120, 20.8f, 822});
  car->transform().SetEulerAngles({0, -90, 0});
  car->GetComponent<game::AIVehicle>()->vehicleStatus = game::VehicleStatus::Player;
  game::GameControl::accelFwd = 1;
  engine->RunSeconds(10);
  EXPECT_FALSE(car) << "still driving at " << car->transform().position().x;
  EXPECT_NE(GameObject::Find("PlayerCar"), nullptr) << "the world is there again";
  engine.reset();
  eng::Prefs::Close();
  eng::log::SetQuiet(false);
}

}  // namespace
