// The walking controls in the world scene: the W key acts on the on-screen
// joystick like a thumb, the character walks the way the camera looks (towards
// the car from the start), and letting go returns the axis to rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "content/world_scene/world_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/input/scripted_input.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"

namespace {

using eng::GameObject;

TEST(WalkingKeys, HoldingWWalksTowardsTheCarAndLettingGoStops) {
  eng::ClassValues::ResetAll();
  eng::AudioSystem::SetHeadless(true);
  const auto dir = std::filesystem::temp_directory_path() / ("walking_keys_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  eng::Prefs::Open(dir / "prefs.sqlite");
  {
    auto engine = std::make_unique<eng::Engine>();
    eng::SceneManager::ClearRegistry();
    content::RegisterWorldScene();
    eng::ScriptedInput keys;
    std::string error;
    ASSERT_TRUE(keys.Parse("0.5 key w down\n2.5 key w up\n", error)) << error;
    engine->System<eng::InputSystem>().AddSource(&keys);
    engine->LoadSceneNow(content::kWorldSceneIndex);
    engine->RunFrames(20);
    GameObject* player = GameObject::Find("Player");
    GameObject* car = GameObject::Find("PlayerCar");
    ASSERT_TRUE(player && car);
    const float before = eng::Vec3::Distance(player->transform().position(), car->transform().position());
    EXPECT_FLOAT_EQ(eng::Input::GetAxis("VerticalJoystick"), 0.0f);

    engine->RunFrames(100);  // W held
    EXPECT_FLOAT_EQ(eng::Input::GetAxis("VerticalJoystick"), 1.0f);
    EXPECT_FLOAT_EQ(eng::Input::GetAxis("HorizontalJoystick"), 0.0f);
    const float walking = eng::Vec3::Distance(player->transform().position(), car->transform().position());
    EXPECT_LT(walking, before - 3.0f) << "the character walked towards the car";

    engine->RunFrames(60);  // let go
    EXPECT_FLOAT_EQ(eng::Input::GetAxis("VerticalJoystick"), 0.0f);
    const eng::Vector3 stopped = player->transform().position();
    engine->RunFrames(30);
    EXPECT_LT(eng::Vec3::Distance(player->transform().position(), stopped), 0.05f) << "and stands still";
    EXPECT_NEAR(player->transform().position().y, 20.1f, 0.1f) << "on the square, not sunk into it";
    engine->System<eng::InputSystem>().RemoveSource(&keys);
  }
  eng::Prefs::Close();
  std::filesystem::remove_all(dir);
}

}  // namespace
