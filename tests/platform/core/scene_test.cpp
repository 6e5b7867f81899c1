/*
 * Registers scenes as functions that build their objects, then loads them and checks what
 * survives. A requested load takes effect at the end of the frame, so the tests run a frame before
 * looking, whereas LoadSceneNow acts at once. Static class values outlive a reload and go back
 * only through ClassValues::ResetAll.
 */
#include "core_fixture.h"
#include "platform/core/class_values.h"

using namespace eng;

namespace {
struct Wallet : Component {
  static inline int moneys = 0;
  void Awake() override { ++awakes; }
  static inline int awakes = 0;
};
// Tells ClassValues how to restore these statics; a static added to Wallet needs its line here as
// well.
eng::ClassValues::Registrar g_reset([] {
  Wallet::moneys = 0;
  Wallet::awakes = 0;
});
}  // namespace

using SceneTest = CoreTest;

TEST_F(SceneTest, ReloadKeepsClassValuesAndRestartsLevelTime) {
  SceneManager::Register(2, "world", [] { GameObject::Create("Garage_controller")->AddComponent<Wallet>(); });
  engine->LoadSceneNow(2);
  Wallet::moneys = 500;
  engine->RunSeconds(3);
  EXPECT_GT(Time::timeSinceLevelLoad, 2.9);
  Ref<GameObject> old(GameObject::Find("Garage_controller"));
  SceneManager::ReloadCurrentScene();
  EXPECT_TRUE(old) << "the load waits for the end of the frame";
  Frames(1);
  EXPECT_FALSE(old);
  EXPECT_NE(GameObject::Find("Garage_controller"), nullptr);
  EXPECT_EQ(Wallet::moneys, 500);
  // One Awake from LoadSceneNow and one from the reload.
  EXPECT_EQ(Wallet::awakes, 2);
  EXPECT_LT(Time::timeSinceLevelLoad, 1e-9);
  EXPECT_GT(Time::time, 2.9);
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 2);
}

TEST_F(SceneTest, ResetAllReturnsClassValuesToProgramStart) {
  Wallet::moneys = 42;
  ClassValues::ResetAll();
  EXPECT_EQ(Wallet::moneys, 0);
}

TEST_F(SceneTest, LoadByIndexSwitchesScenesAndIgnoresUnknownIndex) {
  SceneManager::Register(0, "logo", [] { GameObject::Create("logo"); });
  SceneManager::Register(1, "menu", [] { GameObject::Create("menu"); });
  engine->LoadSceneNow(0);
  // No scene has index 7, so the request is dropped and the logo scene stays.
  SceneManager::LoadScene(7);
  Frames(1);
  EXPECT_NE(GameObject::Find("logo"), nullptr);
  SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_EQ(GameObject::Find("logo"), nullptr);
  EXPECT_NE(GameObject::Find("menu"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "menu");
}

TEST_F(SceneTest, QuitRunsEveryQuitHandlerOnce) {
  struct Saver : Component {
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
  };
  auto* s = GameObject::Create("s")->AddComponent<Saver>();
  engine->Quit();
  // The second call must not reach the handlers again.
  engine->Quit();
  EXPECT_EQ(s->quits, 1);
  EXPECT_TRUE(engine->quitRequested());
}
