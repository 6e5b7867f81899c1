#pragma once
// What the world scene's tests start from: a fresh headless engine with no
// sound device, a store in a file in a folder of the test's own (named per
// process and test; the walkable mesh is cached beside it) and the world
// scene registered. LoadWorld() loads it as the executable does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/world_scene/world_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/core/core_fixture.h"
#include "platform/prefs/prefs.h"

class WorldSceneFixture : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    eng::AudioSystem::SetHeadless(true);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests have a '/' in their names: keep the folder one level deep.
    std::string name = "zelvar_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" +
                       std::to_string(::getpid());
    std::replace(name.begin(), name.end(), '/', '_');
    dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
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
