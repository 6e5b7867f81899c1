#pragma once
// The start-menu scene as the game loads it, on a fresh headless engine with
// an in-memory store and an English device. The world's index loads an empty
// scene, so a test sees whether the menu went on to it.
#include <gtest/gtest.h>

#include <memory>
#include <functional>
#include <string>
#include <vector>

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
#include "platform/ui/ui_fixture.h"  // QueuedInput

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
    engine->System<eng::InputSystem>().AddSource(&input);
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

  // A key pressed for one frame and let go on the next, as a finger taps.
  void Key(eng::KeyCode key) {
    input.next.push_back([key](eng::InputEvents& e) { e.KeyDown(key); });
    Frames(1);
    input.next.push_back([key](eng::InputEvents& e) { e.KeyUp(key); });
    Frames(1);
  }
  void Type(const std::string& text, eng::KeyCode key) {
    input.next.push_back([text, key](eng::InputEvents& e) {
      e.KeyDown(key);
      e.Text(text);
    });
    Frames(1);
    input.next.push_back([key](eng::InputEvents& e) { e.KeyUp(key); });
    Frames(1);
  }
  void Tap(eng::Vector2 at) {
    input.next.push_back([at](eng::InputEvents& e) { e.TouchBegan(0, at); });
    Frames(1);
    input.next.push_back([at](eng::InputEvents& e) { e.TouchEnded(0, at); });
    Frames(1);
  }

  QueuedInput input;
  std::unique_ptr<eng::Engine> engine;
};
