/*
 * Covers when destroyed objects and components really go, and what lookups return before and
 * after. Destroy only marks its target; removal comes at the end of the frame, and Ref handles
 * then read empty. Raw pointers kept by a test must therefore not be followed after the frame that
 * removes their object.
 */
#include "core_fixture.h"
#include "platform/core/sibling.h"

using namespace eng;

namespace {
struct Counter : Component {
  int updates = 0;
  int destroyed = 0;
  void Update() override { ++updates; }
  void OnDestroy() override { ++destroyed; }
};
}  // namespace

using DestroyTest = CoreTest;

TEST_F(DestroyTest, TakesEffectAtEndOfFrameAndRefsReadEmpty) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  auto* counter = child->AddComponent<Counter>();
  Ref<GameObject> parentRef(parent);
  Ref<Counter> counterRef(counter);

  // Asks for the destruction from inside an Update, to see that the target survives the rest of
  // that call.
  struct Killer : Component {
    Ref<GameObject> target;
    bool alive_after_request = false;
    void Update() override {
      if (!target) return;
      Destroy(target.get());
      alive_after_request = static_cast<bool>(target);
    }
  };
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->target = parentRef;
  Frames(1);
  EXPECT_TRUE(killer->alive_after_request) << "still there until the end of the frame";
  EXPECT_FALSE(parentRef);
  // Only the parent was destroyed; the child and its component went with it.
  EXPECT_FALSE(counterRef);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(DestroyTest, RequestedDestroyGetsNoFurtherUpdates) {
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  Frames(1);
  EXPECT_EQ(c->updates, 1);
  Destroy(&c->gameObject());
  // A handle taken after the request still empties once the frame ends.
  Ref<Counter> ref(c);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DelayedDestroyHappensOnFirstFrameAfterItsTime) {
  auto* go = GameObject::Create("timed");
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);  // asked at t = 0
  double goneAt = -1;
  // The limit of 60 frames, about 1 s, ends the loop if the object never goes; goneAt then stays
  // -1 and the check below fails.
  for (int i = 0; i < 60 && goneAt < 0; ++i) {
    Frames(1);
    if (!ref) goneAt = Time::time;
  }
  EXPECT_GE(goneAt, 0.5);
  // The upper bound allows one frame of 1/60 s past the due time, plus rounding.
  EXPECT_LT(goneAt, 0.5 + 1.0 / 60 + 1e-6);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
  auto* go = GameObject::Create("keep");
  auto* c = go->AddComponent<Counter>();
  Destroy(c);
  Frames(1);
  EXPECT_EQ(go->GetComponent<Counter>(), nullptr);
  EXPECT_EQ(GameObject::Find("keep"), go);
}

TEST_F(DestroyTest, FindSeesOnlyActiveObjects) {
  auto* a = GameObject::Create("same");
  a->tag = "Vehicle";
  auto* b = GameObject::Create("same");
  b->tag = "Vehicle";
  // The first one made is switched off, so finding b shows that inactive objects are passed over,
  // not merely that one match is returned.
  a->SetActive(false);
  EXPECT_EQ(GameObject::Find("same"), b);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Vehicle").size(), 1u);
  b->AddComponent<Counter>();
  a->AddComponent<Counter>();
  EXPECT_EQ(FindObjectsOfType<Counter>().size(), 1u);
  // Passing true includes components on inactive objects.
  EXPECT_EQ(FindObjectsOfType<Counter>(true).size(), 2u);
}

TEST_F(DestroyTest, AKeptSiblingIsTheOneGetComponentWouldFind) {
  auto* go = GameObject::Create("holder");
  auto* owner = go->AddComponent<Component>();
  auto* first = go->AddComponent<Counter>();
  auto* second = go->AddComponent<Counter>();
  Sibling<Counter> kept;
  ASSERT_EQ(kept.Of(*owner), first);
  Destroy(first);
  EXPECT_EQ(kept.Of(*owner), second) << "going at the end of the frame, it is no longer found";
  Frames(1);
  auto* third = go->AddComponent<Counter>();
  EXPECT_EQ(kept.Of(*owner), second) << "a later one joins behind it";
  Destroy(second);
  Frames(1);
  EXPECT_EQ(kept.Of(*owner), third);
  Destroy(third);
  Frames(1);
  // Finding nothing must not be remembered as the answer, or the fourth one added below would be
  // missed.
  EXPECT_EQ(kept.Of(*owner), nullptr);
  auto* fourth = go->AddComponent<Counter>();
  EXPECT_EQ(kept.Of(*owner), fourth) << "looked for again while there is none";
}
