// Class-wide values: program-start values, kept across scene loads, put back
// by the one reset, and the scene-wide managers set at creation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/UIGame_promt.h"
#include "garage/Garage_controller.h"
#include "people/AIContoller.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "services/reclam_controller.h"
#include "vehicle/Car_noexit_collider_controll.h"
#include "vehicle/GameControl.h"
#include "vehicle/Nitro.h"

using namespace game;

namespace {

// Each value: its name, a check that it holds its program-start value, and a
// write of something else.
struct SharedValue {
  // Used only in failure messages, to tell which value went wrong.
  std::string name;
  // Both functions work on the live variable, not on a copy taken when the list was built.
  std::function<bool()> atStart;
  std::function<void()> change;
};

// T is deduced from all three arguments, so they must agree exactly: a float value needs 0.0f, not
// 0. The variable is held by reference and must outlive the returned functions, as static members
// do; start and other are copied.
template <class T>
SharedValue Value(std::string name, T& v, T start, T other) {
  return {std::move(name), [&v, start] { return v == start; }, [&v, other] { v = other; }};
}

// A new class-wide value belongs here with its program-start value and a different one. The two
// must differ, or the check after the reload would take the changed value for a lost one. Not
// every start is zero: secretpack_maxcount begins at 20.
std::vector<SharedValue> AllValues() {
  return {
      Value("accelFwd", GameControl::accelFwd, 0.0f, 1.0f),
      Value("accelBack", GameControl::accelBack, 0.0f, -1.0f),
      Value("steerAmount", GameControl::steerAmount, 0.0f, 0.5f),
      Value("shift", GameControl::shift, false, true),
      Value("brake", GameControl::brake, false, true),
      Value("driving", GameControl::driving, false, true),
      Value("jump", GameControl::jump, false, true),
      Value("outcat_possible", Car_noexit_collider_controll::outcat_possible, false, true),
      Value("nitro_unlocked", Nitro::nitro_unlocked, false, true),
      Value("reclam_video_on", reclam_controller::reclam_video_on, false, true),
      Value("prompt_active", UIGame_promt::prompt_active, false, true),
      Value("prompt_stopactive", UIGame_promt::prompt_stopactive, false, true),
      Value("close_window_promt", UIGame_promt::close_window_promt, false, true),
      Value("prompt_nomber", UIGame_promt::prompt_nomber, 0, 7),
      Value("moneys", Garage_controller::moneys, 0, 500),
      Value("gold_parts", Garage_controller::gold_parts, 0, 3),
      Value("secretpack", Garage_controller::secretpack, 0, 4),
      Value("secretpack_maxcount", Garage_controller::secretpack_maxcount, 20, 5),
      Value("game_quality", Garage_controller::game_quality, 0, 2),
  };
}

class SharedStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests in one process share these values and the scene registry, so both are cleared before
    // the engine is made.
    eng::ClassValues::ResetAll();
    eng::SceneManager::ClearRegistry();
    engine = std::make_unique<eng::Engine>();
    // The builder runs for every load of scene 2, so a reload creates a fresh hub and population.
    eng::SceneManager::Register(2, "world", [] {
      eng::GameObject::Create("hub")->AddComponent<GameControl>();
      eng::GameObject::Create("population")->AddComponent<AIContoller>();
    });
  }
  void TearDown() override {
    // The engine goes first, so nothing it does while shutting down can leave a changed value
    // behind for the next test.
    engine.reset();
    eng::SceneManager::ClearRegistry();
    eng::ClassValues::ResetAll();
  }
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(SharedStateTest, ValuesSurviveASceneReloadAndTheResetRestoresProgramStart) {
  auto values = AllValues();
  for (auto& v : values) EXPECT_TRUE(v.atStart()) << v.name;

  engine->LoadSceneNow(2);
  // Changed only after the first load, so that the reload alone is put to the test.
  for (auto& v : values) v.change();
  eng::SceneManager::ReloadCurrentScene();
  engine->RunFrames(2);
  // Not at start means that the written value survived.
  for (auto& v : values) EXPECT_FALSE(v.atStart()) << v.name << " lost on reload";

  eng::ClassValues::ResetAll();
  for (auto& v : values) EXPECT_TRUE(v.atStart()) << v.name << " not reset";
}

// The managers are null before any scene, set by the load, replaced by the reload and cleared by
// the reset.
TEST_F(SharedStateTest, ManagersAreSetAtCreationAndReadEmptyOnceTheirSceneIsGone) {
  EXPECT_EQ(GameControl::manager.get(), nullptr);
  EXPECT_EQ(AIContoller::manager.get(), nullptr);
  engine->LoadSceneNow(2);
  // Keeps a handle to the first hub. Nothing here clears it, yet it must read null once that
  // object is destroyed, where a raw pointer would dangle.
  eng::Ref<GameControl> hub = GameControl::manager;
  ASSERT_NE(hub.get(), nullptr);
  EXPECT_EQ(hub->controlMode, ControlMode::simple);
  ASSERT_NE(AIContoller::manager.get(), nullptr);
  EXPECT_EQ(AIContoller::manager->maxVehicles, 8);
  EXPECT_EQ(AIContoller::manager->maxHumans, 8);

  // A reload makes new managers; the old ones are never reachable again.
  eng::SceneManager::ReloadCurrentScene();
  engine->RunFrames(1);
  EXPECT_EQ(hub.get(), nullptr);
  EXPECT_NE(GameControl::manager.get(), nullptr);

  // The reloaded scene is still there, so it is the reset that empties the handles.
  eng::ClassValues::ResetAll();
  EXPECT_EQ(GameControl::manager.get(), nullptr);
  EXPECT_EQ(AIContoller::manager.get(), nullptr);
}

}  // namespace
