/*
 * Runs coroutines and delayed calls on a real engine, stepped by frames or seconds, and counts
 * what they did. Most tests use a component whose loop waits two seconds and records the level
 * time. Stopping, destroying and deactivating end a routine, while disabling its component
 * doesn't.
 */
#include <vector>

#include "core_fixture.h"

using namespace eng;

namespace {
struct Periodic : Component {
  std::vector<double> acts;
  void Start() override { StartCoroutine(Loop()); }
  Routine Loop() {
    for (;;) {
      co_await WaitForSeconds(2.0f);
      acts.push_back(Time::timeSinceLevelLoad);
    }
  }
};
}  // namespace

using RoutineTest = CoreTest;

TEST_F(RoutineTest, WaitLoopActsEveryTwoSecondsWithoutDrift) {
  auto* p = GameObject::Create("p")->AddComponent<Periodic>();
  engine->RunSeconds(60.5);
  ASSERT_EQ(p->acts.size(), 30u);
  for (size_t i = 0; i < p->acts.size(); ++i) {
    // Acts are due at 2, 4, ... 60 s. The lateness allowed is the same for the thirtieth act as
    // for the first, so waits that each added a little delay would fail.
    double ideal = 2.0 * static_cast<double>(i + 1);
    EXPECT_GE(p->acts[i], ideal - 1e-6);
    EXPECT_LT(p->acts[i], ideal + 2.0 / 60.0) << "act " << i;
  }
}

TEST_F(RoutineTest, StopAllCoroutinesCancelsPendingWaits) {
  auto* p = GameObject::Create("p")->AddComponent<Periodic>();
  engine->RunSeconds(2.5);
  ASSERT_EQ(p->acts.size(), 1u);
  p->StopAllCoroutines();
  // The next acts would have come at about 4 and 6 s, both inside this run.
  engine->RunSeconds(5);
  EXPECT_EQ(p->acts.size(), 1u);
  EXPECT_EQ(engine->runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineEndsWithItsComponentAndWithDeactivation) {
  auto* a = GameObject::Create("a")->AddComponent<Periodic>();
  auto* b = GameObject::Create("b")->AddComponent<Periodic>();
  Frames(1);
  EXPECT_EQ(engine->runningRoutineCount(), 2u);
  Destroy(&a->gameObject());
  b->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(engine->runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DisablingAComponentKeepsItsRoutines) {
  auto* p = GameObject::Create("p")->AddComponent<Periodic>();
  Frames(1);
  p->SetEnabled(false);
  // Covers the waits ending at about 2 and 4 s, so both acts happen while the component is
  // disabled.
  engine->RunSeconds(4.1);
  EXPECT_EQ(p->acts.size(), 2u);
}

TEST_F(RoutineTest, InvokeCallsOnceAfterDelayAndCanBeCancelled) {
  auto* go = GameObject::Create("host");
  struct Host : Component {};
  auto* h = go->AddComponent<Host>();
  int calls = 0;
  h->Invoke([&] { ++calls; }, 1.0f);
  EXPECT_TRUE(h->IsInvoking());
  engine->RunSeconds(0.9);
  EXPECT_EQ(calls, 0);
  engine->RunSeconds(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(h->IsInvoking());
  h->Invoke([&] { ++calls; }, 1.0f);
  h->CancelInvoke();
  engine->RunSeconds(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, RoutineMayStopItsOwnRoutines) {
  struct SelfStop : Component {
    int steps = 0;
    void Start() override { StartCoroutine(Run()); }
    Routine Run() {
      for (;;) {
        co_await NextFrame();
        // The call comes from inside the coroutine being stopped: its frame has to live until the
        // next co_await, which then never resumes.
        if (++steps == 3) StopAllCoroutines();
      }
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<SelfStop>();
  Frames(10);
  EXPECT_EQ(s->steps, 3);
}
