#pragma once
// The start-menu scene as the game loads it, on a fresh headless engine with
// an in-memory store and an English device. The world's index loads an empty
// scene, so a test sees whether the menu went on to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/start_menu/start_menu_scene.h"
#include "flow/Start_game.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

class StartMenuTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    eng::ClassValues::ResetAll();
    eng::Input::Reset();
    eng::AudioSystem::SetHeadless(true);
    eng::Device::SetHeadless(true);
    eng::Device::OverrideSystemLanguage(eng::SystemLanguage::English);
    eng::Prefs::OpenInMemory();
    engine = std::make_unique<eng::Engine>();
    eng::SceneManager::ClearRegistry();
    content::RegisterStartMenuScene();
    eng::SceneManager::Register(game::Start_game::kWorldScene, "World", [] {});
  }
  void TearDown() override {
    engine.reset();
    eng::Prefs::Close();
  }
  void Restart() {
    TearDown();
    SetUp();
  }

  // Loads the menu and runs its first frame.
  game::Start_game& Start() {
    engine->LoadSceneNow(content::kStartMenuSceneIndex);
    Frames(1);
    return Menu();
  }
  game::Start_game& Menu() const {
    return *eng::GameObject::Find("Start_game")->GetComponent<game::Start_game>();
  }
  int Clicks() const { return eng::GameObject::Find("Start_game")->GetComponent<eng::AudioSource>()->activeOneShots(); }
  int Scene() const { return eng::SceneManager::GetActiveSceneIndex(); }
  void Frames(int n) { engine->RunFrames(n, kDt); }
  void Seconds(double s) { engine->RunSeconds(s, kDt); }

  std::unique_ptr<eng::Engine> engine;
};
