#pragma once
// What a bench of the game's scenes starts from: a quiet log, every
// class-wide value at its start, no sound device and a store of its own, in
// memory or, where the cost of the saves counts, a file in a folder of this
// process. All of it is undone when it goes: make it before the engine it
// serves, so that it goes after. And the world scene, loaded as the game
// loads it.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/world_scene/world_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"

class BenchStart {
 public:
  // `storeFolder`: the stem of the store's folder; empty for a store in memory.
  explicit BenchStart(const std::string& storeFolder = "") {
    eng::log::SetQuiet(true);
    eng::ClassValues::ResetAll();
    eng::AudioSystem::SetHeadless(true);
    if (storeFolder.empty()) {
      eng::Prefs::OpenInMemory();
      return;
    }
    dir_ = std::filesystem::temp_directory_path() / (storeFolder + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    eng::Prefs::Open(dir_ / "prefs.sqlite");
  }
  ~BenchStart() {
    eng::SceneManager::ClearRegistry();
    eng::Prefs::Close();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  BenchStart(const BenchStart&) = delete;
  BenchStart& operator=(const BenchStart&) = delete;

 private:
  std::filesystem::path dir_;
};

// Loads the world scene on `engine` now, as the game loads it.
inline void LoadWorldScene(eng::Engine& engine) {
  eng::SceneManager::ClearRegistry();
  content::RegisterWorldScene();
  engine.LoadSceneNow(content::kWorldSceneIndex);
}
