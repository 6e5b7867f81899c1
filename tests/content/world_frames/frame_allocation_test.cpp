// The world's frames allocate nothing once it has settled, on foot and
// driving: the city loop demo plays (walk to the car, drive a lap, get out)
// and the player then walks on round the pavement; every allocator entry
// is counted over ten seconds of driving and ten of walking, with the
// traffic but no pedestrians.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "allocation_counter.h"
#include "content/world_scene/world_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/input/input.h"
#include "platform/core/input/scripted_input.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "people/AIContoller.h"
#include "platform/core/game_object.h"
#include "vehicle/GameControl.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

class WorldFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ClassValues::ResetAll();
    eng::AudioSystem::SetHeadless(true);
    dir = fs::temp_directory_path() / ("world_frames_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    eng::Prefs::Open(dir / "prefs.sqlite");
    engine = std::make_unique<eng::Engine>();
    engine->System<eng::RenderSystem>();
    engine->System<eng::UISystem>();
    std::ifstream demo(std::string(std::getenv("ZELVAR_TEST_DATA")) + "/demo/city_loop.txt");
    std::string text, line, error;
    while (std::getline(demo, line))
      if (line.find("quit") == std::string::npos) text += line + "\n";
    text += "52 key w down\n52 key d down\n";  // on foot again: round and round
    ASSERT_TRUE(script.Parse(text, error)) << error;
    engine->System<eng::InputSystem>().AddSource(&script);
    eng::SceneManager::ClearRegistry();
    content::RegisterWorldScene();
    engine->LoadSceneNow(content::kWorldSceneIndex);
    // Without the population: each new pedestrian, and each new peak of
    // their contacts in the physics pool, allocates as it arrives, and the
    // spawner keeps them arriving. Pedestrians' own frames are counted in
    // bench_people.
    game::AIContoller::manager->humansTemplates.clear();
    eng::Destroy(eng::GameObject::Find("talking_spots"));
  }
  void TearDown() override {
    engine.reset();
    eng::SceneManager::ClearRegistry();
    eng::Prefs::Close();
    fs::remove_all(dir);
  }
  // Runs frames up to the script time `until`, counting allocations from `from`.
  long AllocationsBetween(double from, double until) {
    while (frames * kFrame < from) Frame();
    return alloc_count::During([&] {
      while (frames * kFrame < until) Frame();
    });
  }
  void Frame() {
    engine->Frame(kFrame);
    ++frames;
  }

  fs::path dir;
  eng::ScriptedInput script;
  std::unique_ptr<eng::Engine> engine;
  int frames = 0;
};

TEST_F(WorldFrames, DrivingAndWalkingAllocateNothingOnceSettled) {
  // At the wheel: the lap's first streets, turns and braking included.
  EXPECT_EQ(AllocationsBetween(20, 30), 0) << "driving";
  EXPECT_TRUE(game::GameControl::driving) << "the script got the player into the car";
  // On foot after parking: walking in circles.
  EXPECT_EQ(AllocationsBetween(60, 70), 0) << "walking";
  EXPECT_FALSE(game::GameControl::driving) << "the script got the player out";
}

}  // namespace
