/*
 * Recorder components append each hook they receive to one shared list, and the tests compare that
 * list with the exact order expected. Take hands over the list and empties it, so each comparison
 * covers only what happened since the last one. Many tests raise the fixed step to 1 s to keep
 * FixedUpdate out of short frames.
 */
#include <string>
#include <vector>

#include "core_fixture.h"

using namespace eng;

namespace {
std::vector<std::string> g_calls;

// Records every hook it receives as "name.Hook".
class Recorder : public Component {
 public:
  std::string label;
  bool startRoutine = false;
  void Awake() override { g_calls.push_back(label + ".Awake"); }
  void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
  void Start() override {
    g_calls.push_back(label + ".Start");
    if (startRoutine) StartCoroutine(EachFrame());
  }
  void Update() override { g_calls.push_back(label + ".Update"); }
  void FixedUpdate() override { g_calls.push_back(label + ".FixedUpdate"); }
  void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }

  Routine EachFrame() {
    for (;;) {
      // Waits before it records, so the frame that runs Start leaves no Routine entry; the first
      // comes one frame later.
      co_await NextFrame();
      g_calls.push_back(label + ".Routine");
    }
  }
};

// Built as a template is, so that Awake sees the fields.
Recorder* MakeRecorder(const std::string& label, bool routine = false) {
  // Without this bracket Awake would run before the label is set and record an empty name.
  Engine::Get().BeginCreation();
  auto* r = GameObject::Create(label)->AddComponent<Recorder>();
  r->label = label;
  r->startRoutine = routine;
  Engine::Get().EndCreation();
  return r;
}

std::vector<std::string> Take() { return std::exchange(g_calls, {}); }

class FrameOrder : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The list is global and outlives a test, so hooks recorded while an earlier engine was torn
    // down could otherwise turn up here.
    g_calls.clear();
  }
};
}  // namespace

TEST_F(FrameOrder, SceneAwakesAllBeforeAnyStartAndStartBeforeUpdate) {
  SceneManager::Register(0, "test", [] {
    for (const char* n : {"a", "b"}) {
      auto* r = GameObject::Create(n)->AddComponent<Recorder>();
      r->label = n;  // fields set after AddComponent are seen by Awake
    }
  });
  engine->LoadSceneNow(0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  Time::fixedDeltaTime = 1.0f;  // no fixed step in a 1/60 s frame
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                              "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(FrameOrder, RoutinesResumeAfterUpdateBeforeLateUpdate) {
  MakeRecorder("r", true);
  Time::fixedDeltaTime = 1.0f;
  Frames(1);
  // Drops the creation hooks and the first frame, in which Start launched the routine, leaving one
  // ordinary frame to compare.
  Take();
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.Routine", "r.LateUpdate"}));
}

TEST_F(FrameOrder, ObjectMadeDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      MakeRecorder("late");
    }
  };
  Time::fixedDeltaTime = 1.0f;
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Frames(1);
  // Awake and OnEnable run within the spawner's own Update, but Start, Update and LateUpdate all
  // wait for the next frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(FrameOrder, FixedStepsRunByAccumulatedTime) {
  auto* r = MakeRecorder("f");
  Frames(1);  // starts it
  auto fixedCount = [&] {
    int n = 0;
    for (auto& c : Take()) n += c == "f.FixedUpdate";
    return n;
  };
  // Throws away what creation and the first frame recorded, so the first row counts only its own
  // steps.
  fixedCount();
  struct Case {
    float frame;
    int expected;
  };
  // The clock started at 1/60 s with no step; each row adds one frame.
  for (Case c : {Case{0.004f, 1}, Case{0.010f, 0}, Case{0.050f, 3}, Case{0.001f, 0}}) {
    // With steps due every 0.02 s, the clock goes from 0.0167 to 0.0207 (passing 0.02, one step),
    // 0.0307 (none), 0.0807 (passing 0.04, 0.06 and 0.08, three steps) and 0.0817 (none).
    engine->Frame(c.frame);
    EXPECT_EQ(fixedCount(), c.expected) << "frame of " << c.frame << " s at t=" << Time::time;
  }
  (void)r;
}

TEST_F(FrameOrder, FixedStepsComeBeforeUpdateAndStartComesFirst) {
  MakeRecorder("x");
  Take();
  // Exactly one fixed step long, so FixedUpdate appears once, after Start and before Update.
  engine->Frame(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"x.Start", "x.FixedUpdate", "x.Update",
                                              "x.LateUpdate"}));
}

TEST_F(FrameOrder, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
  auto* r = MakeRecorder("d");
  // Disabled before its first frame, so Start is still owed and must come when it is enabled
  // again, not be lost.
  r->SetEnabled(false);
  Take();
  Time::fixedDeltaTime = 1.0f;
  Frames(2);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"d.OnEnable", "d.Start", "d.Update", "d.LateUpdate"}));
}

TEST_F(FrameOrder, InactiveObjectAwakesWhenFirstActivated) {
  engine->BeginCreation();
  auto* go = GameObject::Create("sleeper");
  // Switched off before the component is added, so not even the end of creation may wake it.
  go->SetActive(false);
  go->AddComponent<Recorder>()->label = "s";
  engine->EndCreation();
  EXPECT_TRUE(Take().empty());
  Frames(1);
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  // Switching off again gives OnDisable only; the object is kept, so there is no OnDestroy.
  go->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"s.OnDisable"}));
}

TEST_F(FrameOrder, TemplateAwakesWholeHierarchyBeforeStarts) {
  Prefab p{"car", [](GameObject& root) {
             root.AddComponent<Recorder>()->label = "body";
             auto* wheel = GameObject::Create("wheel", &root.transform());
             wheel->AddComponent<Recorder>()->label = "wheel";
           }};
  // No frame runs after this, so only Awake and OnEnable may appear, with the root ahead of its
  // child.
  GameObject* car = Instantiate(p, {1, 2, 3}, Quat::Euler(0, 90, 0));
  EXPECT_EQ(Take(), (std::vector<std::string>{"body.Awake", "body.OnEnable", "wheel.Awake",
                                              "wheel.OnEnable"}));
  EXPECT_EQ(car->transform().position(), Vector3(1, 2, 3));
  ASSERT_NE(car->transform().Find("wheel"), nullptr);
}
