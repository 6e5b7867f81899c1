// The spawner places the terminal at a drawn point unless the store says the
// player has dealt with it.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/core_fixture.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "services/Rating_terminal_spawn.h"

namespace {

class SpawnTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    eng::Prefs::OpenInMemory();
  }
  void TearDown() override {
    CoreTest::TearDown();
    eng::Prefs::Close();
  }
  // The spawner with three points; returns the placed terminal, if any.
  eng::GameObject* Spawn() {
    auto* spawner = eng::GameObject::Create("Rating_terminal_spawn")->AddComponent<game::Rating_terminal_spawn>();
    spawner->rate_terminal_template = {"Rate_terminal", [](eng::GameObject&) {}};
    for (float x : {10.0f, 20.0f, 30.0f}) {
      auto* p = eng::GameObject::Create("point");
      p->transform().SetPosition({x, 0, 0});
      spawner->spawn_terminal_points.push_back(&p->transform());
    }
    Frames(1);
    return eng::GameObject::Find("Rate_terminal");
  }
};

TEST_F(SpawnTest, SeededDrawsReachEveryPointAndTheKeyStopsIt) {
  std::set<float> placed;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    TearDown();
    SetUp();
    eng::Random::InitState(seed);
    eng::GameObject* terminal = Spawn();
    ASSERT_NE(terminal, nullptr);
    placed.insert(terminal->transform().position().x);
  }
  EXPECT_EQ(placed, (std::set<float>{10, 20, 30}));

  for (int value : {1, 7}) {
    TearDown();
    SetUp();
    eng::Prefs::SetInt("no_rating_save", value);
    EXPECT_EQ(Spawn(), nullptr) << value;
  }
}

}  // namespace
