#pragma once
// What the world scene's tests start from: a fresh headless engine with no
// sound device, a store in a file in a folder of the test's own (named per
// process and test; the walkable mesh is cached beside it) and the world
// scene registered. LoadWorld() loads it as the executable does.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/world_scene/world_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/core/core_fixture.h"
#include "platform/core/test_folder.h"
#include "platform/prefs/prefs.h"

class WorldSceneFixture : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    eng::AudioSystem::SetHeadless(true);
    dir = FreshTestFolder();
    eng::Prefs::Open(dir / "prefs.sqlite");
    content::RegisterWorldScene();
  }
  void TearDown() override {
    CoreTest::TearDown();
    eng::Prefs::Close();
    std::filesystem::remove_all(dir);
  }
  void LoadWorld() { engine->LoadSceneNow(content::kWorldSceneIndex); }

  std::filesystem::path dir;
};
