#pragma once
// The world scene as the executable loads it, with its garage: the
// controller and the tuning on "Garage_controller", the driving car, the
// display car and both interface roots. Tests set keys before Load() and
// press the real buttons (or keys) by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/world_scene/world_scene_fixture.h"
#include "garage/Garage_controller.h"
#include "garage/Upgrade_tuning.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/held_keys.h"
#include "platform/core/input/input.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class GarageWorld : public WorldSceneFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    WorldSceneFixture::SetUp();
    eng::Random::InitState(7);
    eng::Device::OverrideSystemLanguage(eng::SystemLanguage::English);
    engine->System<eng::InputSystem>().AddSource(&keys);
  }
  void TearDown() override {
    WorldSceneFixture::TearDown();
    eng::Device::OverrideSystemLanguage(std::nullopt);
  }

  // Loads (or reloads) the world and runs its first frame.
  void Load() {
    LoadWorld();
    engine->RunFrames(1, kDt);
    eng::GameObject* go = eng::GameObject::Find("Garage_controller");
    gc = go->GetComponent<game::Garage_controller>();
    tuning = go->GetComponent<game::Upgrade_tuning>();
    source = go->GetComponent<eng::AudioSource>();
  }
  void Frames(int n) { engine->RunFrames(n, kDt); }
  void Seconds(double s) { engine->RunSeconds(s, kDt); }

  // Clicks a button as a finger lifted over it would.
  static void Click(const eng::Ref<eng::GameObject>& button) {
    ASSERT_TRUE(button);
    button->GetComponent<eng::Button>()->onClick();
  }
  static void Click(const std::string& name) {
    eng::GameObject* go = eng::GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<eng::Button>()->onClick();
  }
  // A key pressed for one frame and let go on the next.
  void Tap(eng::KeyCode key) {
    keys.Hold(key);
    Frames(1);
    keys.Release(key);
    Frames(1);
  }
  // The clip last given to the garage's audio source (empty when none).
  std::string LastSound() const { return source->clip ? source->clip->name : ""; }

  static std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->text() : "<unset>"; }
  static bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }

  HeldKeys keys;
  game::Garage_controller* gc = nullptr;
  game::Upgrade_tuning* tuning = nullptr;
  eng::AudioSource* source = nullptr;
};
