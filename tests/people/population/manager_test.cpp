/*
 * Runs the population manager frame by frame and checks what a player or another system would
 * notice: the scene reload on R, the overlay's text and the slot counts. Keys come from a scripted
 * source attached to the input system for the length of each test. Overlay text is read back from
 * the labels drawn in a single frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/AIContoller.h"
#include "platform/core/core_fixture.h"
#include "platform/core/held_keys.h"
#include "platform/ui/debug_gui.h"

using namespace eng;

class ManagerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    engine->System<InputSystem>().AddSource(&keys);
  }
  // The input system was given a pointer to keys, so the source is taken out while the engine
  // still runs.
  void TearDown() override {
    engine->System<InputSystem>().RemoveSource(&keys);
    CoreTest::TearDown();
  }
  // Clears old labels first, so the result holds one frame's text. Each call therefore advances
  // the game by a frame.
  std::vector<std::string> Labels() {
    DebugGui::Clear();
    Frames(1);
    std::vector<std::string> out;
    for (const auto& l : DebugGui::labels()) out.push_back(l.text);
    return out;
  }
  HeldKeys keys;
};

TEST_F(ManagerTest, RReloadsTheSceneOncePerPress) {
  int loads = 0;
  SceneManager::Register(2, "World", [&] {
    ++loads;
    // Every load must create a manager again, since the test reaches the current one through the
    // static pointer afterwards.
    GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
  });
  SceneManager::LoadScene(2);
  Frames(2);
  ASSERT_EQ(loads, 1);
  game::AIContoller::manager->showStatus = false;  // a player's game: R is the garage's and the terminal's
  keys.Hold(KeyCode::R);
  Frames(2);
  keys.Release(KeyCode::R);
  Frames(2);
  ASSERT_EQ(loads, 1);
  game::AIContoller::manager->showStatus = true;
  keys.Hold(KeyCode::R);
  Frames(10);  // held: one reload only
  EXPECT_EQ(loads, 2);
  keys.Release(KeyCode::R);
  Frames(2);
  keys.Hold(KeyCode::R);
  Frames(2);
  EXPECT_EQ(loads, 3);
}

TEST_F(ManagerTest, OverlayShowsLiveCountsAndASteadyFrameRate) {
  auto* m = GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
  m->currentVehicles = 3;
  m->currentHumans = 7;
  m->maxHumans = 9;
  Frames(120);  // a steady 60 frames per second
  const std::vector<std::string> want{"Max Vehicles: 3/8", "Max Humans: 7/9", "FPS: 60.0"};
  EXPECT_EQ(Labels(), want);
  // Reads on over many frames, so a rate that flickers between updates is caught.
  for (int i = 0; i < 37; ++i) EXPECT_EQ(Labels()[2], "FPS: 60.0") << "frame " << i;

  m->showStatus = false;
  EXPECT_TRUE(Labels().empty());
}

TEST_F(ManagerTest, SlotsAreGivenBackOnceAndOnlyByCountedObjects) {
  auto* m = GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
  m->showStatus = false;
  GameObject* walker = GameObject::Create("walker");
  GameObject* car = GameObject::Create("car");
  GameObject* pairMember = GameObject::Create("talker");
  m->TakeSlot(*walker, true);
  m->TakeSlot(*car, false);
  EXPECT_EQ(m->currentHumans, 1);
  EXPECT_EQ(m->currentVehicles, 1);

  EXPECT_FALSE(m->FreeSlot(*pairMember));  // never counted: lowers nothing
  EXPECT_TRUE(m->FreeSlot(*walker));
  EXPECT_FALSE(m->FreeSlot(*walker));      // a death's removal after a despawn
  EXPECT_TRUE(m->FreeSlot(*car));
  EXPECT_EQ(m->currentHumans, 0);
  EXPECT_EQ(m->currentVehicles, 0);
  // The refused releases must leave the tally alone too: one spawned, one despawned.
  EXPECT_EQ(m->tally().humansSpawned, 1);
  EXPECT_EQ(m->tally().humansDespawned, 1);
  EXPECT_EQ(m->tally().peakHumans, 1);
}
