#pragma once
// Scenes by build index (0 logo, 1 start menu, 2 world). Loads are deferred
// to the end of the frame. A scene is a function that builds its objects;
// every Awake of the scene runs after the whole build.
#include <functional>
#include <string>

namespace eng {

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(int buildIndex, std::string name, Builder build);
  static void ClearRegistry();
  // Requests a load of the scene at buildIndex at the end of this frame.
  static void LoadScene(int buildIndex);
  static void ReloadCurrentScene();
  static int GetActiveSceneIndex();
  static std::string GetActiveSceneName();
  static bool IsRegistered(int buildIndex);
};

}  // namespace eng
