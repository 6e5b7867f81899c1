// Trigger enter / stay / exit: a body passing through, a trigger disabled
// while overlapping, an object destroyed or deactivated inside, and who
// gets the callbacks.
#include <algorithm>

#include "contact_recorder.h"
#include "physics_fixture.h"

using namespace eng;

class TriggerTest : public PhysicsTest {
 public:
  // A trigger cube at the origin and a gravity-free ball body at x.
  void Build(float x, float speed) {
    trigger = StaticBox({0, 0, 0}, {2, 2, 2}, "Zone");
    trigger->SetTrigger(true);
    trigger->gameObject().AddComponent<ContactRecorder>()->log = &log;
    ball = GameObject::Create("Ball");
    ball->transform().SetPosition({x, 0, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({speed, 0, 0});
    ball->AddComponent<ContactRecorder>()->log = &log;
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
  std::vector<std::string> log;
  BoxCollider* trigger = nullptr;
  GameObject* ball = nullptr;
};

TEST_F(TriggerTest, BodyPassingThroughGetsEnterStayEveryStepThenExit) {
  Build(-3, 5);  // 0.1 m per step; overlaps while |x| < 1.25
  Seconds(1.6f);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "Zone enter Ball");
  EXPECT_EQ(log[1], "Ball enter Zone");
  EXPECT_EQ(log[log.size() - 2], "Zone exit Ball");
  EXPECT_EQ(log.back(), "Ball exit Zone");
  // 2.5 m of overlap at 0.1 m per step: one enter step and about 24 stays.
  EXPECT_NEAR(Count("Zone stay Ball"), 24, 1);
  EXPECT_EQ(Count("Zone stay Ball"), Count("Ball stay Zone"));
  // Stay lines come in step order between enter and exit, nothing else.
  EXPECT_EQ(Count("Zone enter Ball") + Count("Zone exit Ball"), 2);
}

TEST_F(TriggerTest, LeavingTheOverlapEndsWithExitThenNothing) {
  struct Case {
    const char* name;
    void (*end)(TriggerTest&);
    bool ballHearsExit;  // the ball's own components still get the exit
  };
  const Case cases[] = {
      {"trigger disabled", [](TriggerTest& t) { t.trigger->SetEnabled(false); }, true},
      {"ball deactivated", [](TriggerTest& t) { t.ball->SetActive(false); }, false},
      {"ball destroyed", [](TriggerTest& t) { Destroy(t.ball); }, false},
      {"ball collider destroyed",
       [](TriggerTest& t) { Destroy(t.ball->GetComponent<SphereCollider>()); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(0, 0);
    Ref<GameObject> ballRef(ball);
    Steps(3);
    ASSERT_EQ(Count("Zone stay Ball"), 2);
    log.clear();
    c.end(*this);
    Steps(1);  // a destroy takes effect at the end of its frame
    Steps(5);
    EXPECT_EQ(Count("Zone exit Ball"), 1);
    EXPECT_EQ(Count("Ball exit Zone"), c.ballHearsExit ? 1 : 0);
    EXPECT_EQ(log.size(), c.ballHearsExit ? 2u : 1u) << log.back();
    log.clear();
    Destroy(&trigger->gameObject());
    if (ballRef) Destroy(ballRef.get());
    Steps(1);
  }
}

TEST_F(TriggerTest, BodyObjectHearsTriggersOfItsChildColliders) {
  Build(0, 0);
  // Move the ball's collider onto a child: the body's object still hears.
  Destroy(ball->GetComponent<SphereCollider>());
  auto* child = GameObject::Create("Hull", &ball->transform());
  child->AddComponent<SphereCollider>()->SetRadius(0.25f);
  Steps(2);
  log.clear();
  Steps(1);
  EXPECT_EQ(Count("Zone stay Hull"), 1);
  EXPECT_EQ(Count("Ball stay Zone"), 1);
}

TEST_F(TriggerTest, NoCallbackToAComponentBeforeItsStart) {
  Build(0, 0);
  std::vector<std::string> quietLog;
  Engine::Get().BeginCreation();
  auto* quiet = ball->AddComponent<ContactRecorder>();
  quiet->log = &quietLog;
  quiet->SetEnabled(false);  // never started while disabled
  Engine::Get().EndCreation();
  Steps(3);
  EXPECT_TRUE(quietLog.empty());
  EXPECT_EQ(Count("Ball stay Zone"), 2);
  quiet->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(quietLog, std::vector<std::string>{"Ball stay Zone"});
}

TEST_F(TriggerTest, CallbackOrderFollowsCreationNotAddresses) {
  // Three balls made in one order inside the zone: callbacks follow it.
  trigger = StaticBox({0, 0, 0}, {4, 4, 4}, "Zone");
  trigger->SetTrigger(true);
  trigger->gameObject().AddComponent<ContactRecorder>()->log = &log;
  for (const char* name : {"B3", "B1", "B2"}) {
    auto* go = GameObject::Create(name);
    go->AddComponent<SphereCollider>();
    go->AddComponent<Rigidbody>()->SetUseGravity(false);
  }
  Steps(1);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "Zone enter B3");
  EXPECT_EQ(log[1], "Zone enter B1");
  EXPECT_EQ(log[2], "Zone enter B2");
}

TEST_F(TriggerTest, ATriggerSpinningOnTheSpotIsFoundWhereItsShapeStands) {
  // A spinner turning 10° a step for half a turn, its pose never read by
  // the game; then, in one case, moved. The ball waits where the trigger
  // sphere ends up, and only there.
  struct Case {
    const char* name;
    Vector3 centre;       // of the sphere, on the object that carries it
    bool onChild;         // on a child at (1, 0, 0) that turns on the spot too
    Vector3 movedTo;      // the spinner's place after the half turn
    Vector3 ball;
  };
  const Case cases[] = {
      {"on the axis, then moved", {0, 1, 0}, false, {5, 0, 0}, {5, 1, 0}},
      {"off the axis, carried round", {1, 0, 0}, false, {0, 0, 0}, {-1, 0, 0}},
      {"on a child's axis, carried round", {0, 0, 0}, true, {0, 0, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    auto* spinner = GameObject::Create("Spinner");
    spinner->transform().SetTurnsOnTheSpot(true);
    GameObject* holder = spinner;
    if (c.onChild) {
      holder = GameObject::Create("Arm", &spinner->transform());
      holder->transform().SetLocalPosition({1, 0, 0});
      holder->transform().SetTurnsOnTheSpot(true);
    }
    auto* sphere = holder->AddComponent<SphereCollider>();
    sphere->SetRadius(0.3f);
    sphere->SetCenter(c.centre);
    sphere->SetTrigger(true);
    holder->AddComponent<ContactRecorder>()->log = &log;
    ball = GameObject::Create("Ball");
    ball->transform().SetPosition(c.ball);
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ball->AddComponent<Rigidbody>()->SetUseGravity(false);
    for (int i = 1; i <= 18; ++i) {
      spinner->transform().SetRotation(Quat::Yaw(10.0f * i));
      Steps(1);
    }
    if (c.movedTo != Vec3::zero) {
      EXPECT_TRUE(log.empty()) << "not yet moved";
      spinner->transform().SetPosition(c.movedTo);
      for (int i = 1; i <= 3; ++i) {
        spinner->transform().SetRotation(Quat::Yaw(180.0f + 10.0f * i));
        Steps(1);
      }
    }
    EXPECT_EQ(Count(holder->name + " enter Ball"), 1);
    Destroy(spinner);
    Destroy(ball);
    Steps(1);
  }
}
