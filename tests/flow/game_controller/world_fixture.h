#pragma once
// A bare world around the world controller on a fresh headless engine and an
// in-memory store: the car with its "carpoint_player_spawn", the character,
// the main camera, the population manager with both cameras, the minimap
// icon and flash, the car-finder button and error panel, both horns, the
// part drops, ground west of x 2000 (and, when asked, the garage
// controller). Build() runs the world start; tests set keys before it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "flow/Game_controller.h"
#include "garage/Garage_controller.h"
#include "people/AIContoller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs.h"
#include "vehicle/PlayerCamera.h"
#include "vehicle/VehicleCamera.h"

class WorldControllerTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr eng::Vector3 kSpawnOffset{-1.5f, 0, 0};  // "carpoint_player_spawn" on the car
  static constexpr const char* kDrops[] = {"Drop_wheel03",   "Drop_wheel04",   "Drop_wheel05",
                                           "Drop_spoiler02", "Drop_spoiler03", "Drop_wheel06"};

  void SetUp() override {
    eng::ClassValues::ResetAll();
    eng::Input::Reset();
    eng::AudioSystem::SetHeadless(true);
    eng::Random::InitState(7);
    eng::Prefs::OpenInMemory();
    engine = std::make_unique<eng::Engine>();
  }
  void TearDown() override {
    engine.reset();
    eng::Prefs::Close();
  }

  // The scene as a scene load makes it: every Awake after the whole build.
  void Build() {
    engine->BeginCreation();
    // Ground under most of the bounds; east of x 2000 there is nothing.
    auto* ground = eng::GameObject::Create("ground")->AddComponent<eng::BoxCollider>();
    ground->transform().SetPosition({750, -0.5f, 965});
    ground->SetSize({2500, 1, 3070});
    car = eng::GameObject::Create("car");
    spawn = eng::GameObject::Create("carpoint_player_spawn", &car->transform());
    spawn->transform().SetLocalPosition(kSpawnOffset);
    player = eng::GameObject::Create("player");
    player->tag = "Player";
    player->transform().SetPosition(kPlayerUnmoved);
    camera = eng::GameObject::Create("Main Camera");
    playerCamera = camera->AddComponent<game::PlayerCamera>();
    auto* manager = eng::GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
    manager->playerCamera = playerCamera;
    manager->vehicleCamera = eng::GameObject::Create("driving camera")->AddComponent<game::VehicleCamera>();
    manager->vehicleCamera->SetEnabled(false);
    for (const char* name : kDrops) eng::GameObject::Create(name);
    if (withGarage) eng::GameObject::Create("Garage_controller")->AddComponent<game::Garage_controller>();

    auto* go = eng::GameObject::Create("Game_controller");
    gc = go->AddComponent<game::Game_controller>();
    gc->main_camera = camera;
    gc->main_game_car = car;
    gc->main_character_man = player;
    gc->minimap_car_icon = eng::GameObject::Create("minimap_car_icon");
    gc->minimap_car_backflash = eng::GameObject::Create("minimap_car_backflash");
    gc->button_find_teleport_car = eng::GameObject::Create("button_find_teleport_car");
    gc->ui_panel_error_find_car = eng::GameObject::Create("ui_panel_error_find_car");
    gc->horn = Sound(*go);
    gc->horn_2 = Sound(*go);
    gc->horn_2->Play();  // stopped by the world start
    engine->EndCreation();
    // The walking camera would follow the character; tests place it by hand.
    playerCamera->SetEnabled(false);
  }

  eng::AudioSource* Sound(eng::GameObject& on) {
    auto* s = on.AddComponent<eng::AudioSource>();
    s->clip = std::make_shared<eng::AudioClip>();
    s->clip->samples.assign(44100 * 3, 0);
    return s;
  }

  void Frames(int n) { engine->RunFrames(n, kDt); }
  void Seconds(double s) { engine->RunSeconds(s, kDt); }

  eng::Vector3 CarAt() const { return car->transform().position(); }
  eng::Vector3 PlayerAt() const { return player->transform().position(); }
  static float Yaw(const eng::GameObject* go) { return go->transform().eulerAngles().y; }

  static constexpr eng::Vector3 kPlayerUnmoved{1.0f, 2.0f, 3.0f};
  bool withGarage = false;  // the garage controller too, which loads the wallet
  std::unique_ptr<eng::Engine> engine;
  eng::GameObject *car = nullptr, *spawn = nullptr, *player = nullptr, *camera = nullptr;
  game::PlayerCamera* playerCamera = nullptr;
  game::Game_controller* gc = nullptr;
};

// Equal within float noise of the transform maths, with a readable message.
inline void ExpectNear(const eng::Vector3& a, const eng::Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The same yaw, whatever turn it is written in.
inline void ExpectYaw(float actual, float expected) {
  float d = std::fmod(actual - expected, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  EXPECT_NEAR(d, 0.0f, 1e-2f) << actual << " vs " << expected;
}
