// The world's frames allocate nothing once it has settled, on foot and
// driving: the city loop demo plays (walk to the car, drive a lap, get out)
// and the player then walks on round the pavement; every allocator entry
// is counted frame by frame over ten seconds of driving and ten of walking,
// with the traffic but no pedestrians. The spawner brings cars and the
// despawn takes them away (a car made beyond the despawn's distance goes at
// its first check): making and removing a car allocates, so the frame of a
// change in the live objects and a few after it are left out, and every
// other frame must allocate nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <algorithm>

#include "allocation_counter.h"
#include "content/world_scene/world_scene_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/input/input.h"
#include "platform/core/input/scripted_input.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "people/AIContoller.h"
#include "platform/core/game_object.h"
#include "vehicle/GameControl.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class WorldFrames : public WorldSceneFixture {
 protected:
  void SetUp() override {
    WorldSceneFixture::SetUp();
    engine->System<eng::RenderSystem>();
    engine->System<eng::UISystem>();
    std::ifstream demo(std::string(std::getenv("ZELVAR_TEST_DATA")) + "/demo/city_loop.txt");
    std::string text, line, error;
    while (std::getline(demo, line))
      if (line.find("quit") == std::string::npos) text += line + "\n";
    text += "52 key w down\n52 key d down\n";  // on foot again: round and round
    ASSERT_TRUE(script.Parse(text, error)) << error;
    engine->System<eng::InputSystem>().AddSource(&script);
    // Without pedestrians: the spawner keeps them arriving, and each new one
    // allocates as it comes. Their own frames are counted in bench_people.
    content::SetWorldPopulation(false);
    LoadWorld();
  }
  void TearDown() override {
    content::SetWorldPopulation(true);
    WorldSceneFixture::TearDown();
  }
  struct Settled {
    long allocations = 0;  // over the frames away from any change in the live objects
    int frames = 0, measured = 0;
  };
  // Runs frames up to the script time `until` from `from`, counting each
  // frame's allocations and live objects.
  Settled AllocationsBetween(double from, double until) {
    while (frames * kFrame < from) Frame();
    std::vector<long> allocations;
    std::vector<size_t> objects;
    allocations.reserve(size_t((until - from) / kFrame) + 2);
    objects.reserve(allocations.capacity());
    while (frames * kFrame < until) {
      allocations.push_back(alloc_count::During([&] { Frame(); }));
      objects.push_back(engine->liveObjectCount());
    }
    constexpr int kAfter = 6;  // a tenth of a second after a change: a new car settling on its wheels
    const int n = int(allocations.size());
    std::vector<bool> near(size_t(n), false);
    for (int i = 1; i < n; ++i)
      if (objects[size_t(i)] != objects[size_t(i - 1)])
        for (int j = i; j <= std::min(n - 1, i + kAfter); ++j) near[size_t(j)] = true;
    Settled s;
    s.frames = n;
    for (int i = 0; i < n; ++i)
      if (!near[size_t(i)]) {
        s.allocations += allocations[size_t(i)];
        ++s.measured;
      }
    return s;
  }
  void Frame() {
    engine->Frame(kFrame);
    ++frames;
  }

  eng::ScriptedInput script;
  int frames = 0;
};

TEST_F(WorldFrames, DrivingAndWalkingAllocateNothingOnceSettled) {
  // At the wheel: the lap's first streets, turns and braking included.
  const Settled driving = AllocationsBetween(20, 30);
  EXPECT_EQ(driving.allocations, 0) << "driving";
  EXPECT_GT(driving.measured, driving.frames * 3 / 4) << "most frames are settled";
  EXPECT_TRUE(game::GameControl::driving) << "the script got the player into the car";
  // On foot after parking: walking in circles.
  const Settled walking = AllocationsBetween(60, 70);
  EXPECT_EQ(walking.allocations, 0) << "walking";
  EXPECT_GT(walking.measured, walking.frames * 3 / 4) << "most frames are settled";
  EXPECT_FALSE(game::GameControl::driving) << "the script got the player out";
  EXPECT_GT(game::AIContoller::manager->currentVehicles, 0) << "traffic about the player";
}

}  // namespace
