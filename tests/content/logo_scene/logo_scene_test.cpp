// The logo scene: the loading text in the player's language from the first
// frame, and the animation's events leading on to the start menu.
#include "content/logo_scene/logo_scene.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace {

constexpr int kMenu = 1;

class LogoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ClassValues::ResetAll();
    eng::Prefs::OpenInMemory();
    engine = std::make_unique<eng::Engine>();
    eng::SceneManager::ClearRegistry();
    content::RegisterLogoScene();
    eng::SceneManager::Register(kMenu, "Start menu", [] { eng::GameObject::Create("menu"); });
  }
  // The engine goes before Prefs closes, so objects destroyed with it still find the store open.
  // The frame limit is static and would otherwise carry over from the long-frame test.
  void TearDown() override {
    engine.reset();
    eng::Prefs::Close();
    eng::Time::maximumDeltaTime = 1.0f / 3.0f;
  }
  void Restart() {
    TearDown();
    SetUp();
  }
  int Scene() const { return eng::SceneManager::GetActiveSceneIndex(); }

  std::unique_ptr<eng::Engine> engine;
};

TEST_F(LogoSceneTest, TheLoadingTextShowsOnTheFirstFrameInThePlayersLanguage) {
  struct Case {
    const char* name;
    eng::SystemLanguage device;
    float stored;  // < 0: none
    const char* text;
  };
  // A stored language wins over the device's, 0 being English and 1 Russian; without one the
  // device decides.
  const Case cases[] = {
      {"English device", eng::SystemLanguage::English, -1, "loading…"},
      {"Ukrainian device", eng::SystemLanguage::Ukrainian, -1, "загрузка…"},
      {"Russian stored on an English device", eng::SystemLanguage::English, 1, "загрузка…"},
      {"English stored on a Russian device", eng::SystemLanguage::Russian, 0, "loading…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty store, or the language saved by an earlier one would count.
    Restart();
    eng::Device::OverrideSystemLanguage(c.device);
    if (c.stored >= 0) eng::Prefs::SetFloat("language", c.stored);
    engine->LoadSceneNow(content::kLogoSceneIndex);
    eng::GameObject* text = eng::GameObject::Find("text_load");
    EXPECT_EQ(text, nullptr) << "hidden until the first frame";
    engine->RunFrames(1);
    text = eng::GameObject::Find("text_load");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<eng::Text>()->text(), c.text);
    EXPECT_EQ(eng::Prefs::HasKey("language"), c.stored >= 0) << "read, never written";
  }
}

TEST_F(LogoSceneTest, TheAnimationLoadsTheMenuAfterAboutThreeSeconds) {
  engine->LoadSceneNow(content::kLogoSceneIndex);
  engine->RunSeconds(2.5);
  EXPECT_EQ(Scene(), content::kLogoSceneIndex);
  EXPECT_NE(eng::GameObject::Find("logo"), nullptr);
  engine->RunSeconds(0.5);
  EXPECT_EQ(Scene(), kMenu);
}

TEST_F(LogoSceneTest, OneLongFramePassingBothEventsStillLoadsTheMenu) {
  // With the usual limit of a third of a second, the 5 s frame would be cut short and never reach
  // the events.
  eng::Time::maximumDeltaTime = 10;
  engine->LoadSceneNow(content::kLogoSceneIndex);
  engine->RunFrames(1, 5.0f);
  // The second frame leaves room for the scene change requested during the first.
  engine->RunFrames(1);
  EXPECT_EQ(Scene(), kMenu);
  EXPECT_NE(eng::GameObject::Find("menu"), nullptr);
}

}  // namespace
