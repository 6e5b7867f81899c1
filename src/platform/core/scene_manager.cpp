/*
 * Keeps scene builders in a map by build index and runs them for the engine. LoadScene and
 * ReloadCurrentScene only store a pending index there, while DoLoadScene does the swap: it unloads
 * the old scene, then lets the builder fill the new one. LoadSceneNow goes straight to that swap.
 */
#include "platform/core/scene_manager.h"

#include <map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace eng {
namespace {
struct SceneEntry {
  std::string name;
  SceneManager::Builder build;
};
std::map<int, SceneEntry>& Registry() {
  static std::map<int, SceneEntry> scenes;
  return scenes;
}
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
  // Registering an index again replaces its name and builder.
  Registry()[buildIndex] = {std::move(name), std::move(build)};
}

void SceneManager::ClearRegistry() { Registry().clear(); }

bool SceneManager::IsRegistered(int buildIndex) { return Registry().count(buildIndex) != 0; }

void SceneManager::LoadScene(int buildIndex) {
  if (!IsRegistered(buildIndex)) {
    Log("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  // A later request overwrites a pending one, so the last wins.
  Engine::Get().pendingScene_ = buildIndex;
}

void SceneManager::ReloadCurrentScene() {
  Engine& e = Engine::Get();
  if (e.activeScene_ >= 0) e.pendingScene_ = e.activeScene_;
}

int SceneManager::GetActiveSceneIndex() { return Engine::Get().activeScene_; }

std::string SceneManager::GetActiveSceneName() {
  auto it = Registry().find(Engine::Get().activeScene_);
  return it == Registry().end() ? std::string() : it->second.name;
}

void Engine::DoLoadScene(int buildIndex) {
  auto it = Registry().find(buildIndex);
  if (it == Registry().end()) return;
  UnloadScene();
  Time::timeSinceLevelLoad = 0.0;
  // Set before the build, so a builder that asks for the active scene gets the new one.
  activeScene_ = buildIndex;
  BeginCreation();
  it->second.build();
  EndCreation();
}

void Engine::LoadSceneNow(int buildIndex) {
  if (!SceneManager::IsRegistered(buildIndex)) {
    Log("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  DoLoadScene(buildIndex);
}

}  // namespace eng
