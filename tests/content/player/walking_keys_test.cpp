// The walking controls in the world scene: the W key acts on the on-screen
// joystick like a thumb, the character walks the way the camera looks (towards
// the car from the start), and letting go returns the axis to rest.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/world_scene/world_scene_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/input/scripted_input.h"

namespace {

using eng::GameObject;

// The world scene with the player's keys played from a script.
class WalkingKeys : public WorldSceneFixture {
 protected:
  void TearDown() override {
    engine->System<eng::InputSystem>().RemoveSource(&keys);
    WorldSceneFixture::TearDown();
  }
  void Start(const char* script) {
    std::string error;
    ASSERT_TRUE(keys.Parse(script, error)) << error;
    engine->System<eng::InputSystem>().AddSource(&keys);
    LoadWorld();
    engine->RunFrames(20);
    player = GameObject::Find("Player");
    car = GameObject::Find("PlayerCar");
    ASSERT_TRUE(player && car);
  }

  eng::ScriptedInput keys;
  GameObject* player = nullptr;
  GameObject* car = nullptr;
};

TEST_F(WalkingKeys, HoldingWWalksTowardsTheCarAndLettingGoStops) {
  Start("0.5 key w down\n2.5 key w up\n");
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
}

TEST_F(WalkingKeys, SpaceJumpsAboutAMetreAndLandsAgain) {
  Start("1.0 key space down\n1.1 key space up\n");
  engine->RunFrames(30);  // settled on the square
  const float ground = player->transform().position().y;
  float peak = ground;
  for (int i = 0; i < 180; ++i) {
    engine->RunFrames(1);
    peak = std::max(peak, player->transform().position().y);
  }
  EXPECT_GT(peak - ground, 0.6f) << "it jumped";
  EXPECT_LT(peak - ground, 1.5f) << "as a person jumps, not a rocket";
  EXPECT_NEAR(player->transform().position().y, ground, 0.05f) << "and stands on the ground again";
}

}  // namespace
