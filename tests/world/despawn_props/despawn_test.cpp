// DestroySceneObject: a check every 1.5 s removes an owner that is farther
// than clearDistance from the player node and drawn by no camera, and frees
// its counted slot once.
#include "world/DestroySceneObject.h"

#include "world_fixture.h"

namespace {

using eng::Vector3;
using game::DestroySceneObject;

class DespawnTest : public WorldTest {
 protected:
  // An owner with a body renderer at `at`; the component on the root.
  DestroySceneObject& Owner(const Vector3& at, bool human, bool counted = true) {
    eng::GameObject* root = eng::GameObject::Create(human ? "pedestrian" : "AIVehicle");
    root->transform().SetPosition(at);
    eng::GameObject* body = eng::GameObject::Create("body", &root->transform());
    auto* d = root->AddComponent<DestroySceneObject>();
    d->myRoot = root;
    d->myBody = &Box(*body);
    d->human = human;
    d->vehicle = !human;
    if (counted) manager->TakeSlot(*root, human);
    return *d;
  }
};

TEST_F(DespawnTest, FarAndUnseenGoesAtTheFirstCheckAfterOnePointFiveSeconds) {
  manager->currentVehicles = 2;
  eng::Ref<DestroySceneObject> d = &Owner({0, 0, -200}, false);  // behind the camera
  Seconds(1.48);
  ASSERT_TRUE(d) << "no check before 1.5 s";
  Seconds(0.04);
  EXPECT_FALSE(d) << "gone at the check";
  EXPECT_EQ(manager->currentVehicles, 2);
}

TEST_F(DespawnTest, DistanceToThePlayerDecides) {
  struct Case {
    float away;
    bool stays;
  };
  for (const Case c : {Case{150.0f, true}, Case{150.05f, false}, Case{20.0f, true}}) {
    SCOPED_TRACE(c.away);
    manager->currentHumans = 0;
    eng::Ref<DestroySceneObject> d = &Owner({0, 0, -c.away}, true);
    Seconds(4.6);  // three checks
    EXPECT_EQ(bool(d), c.stays);
    EXPECT_EQ(manager->currentHumans, c.stays ? 1 : 0);
    if (d) eng::Destroy(&d->gameObject());
    Frames(1);
  }
}

TEST_F(DespawnTest, FarButOnScreenStaysUntilUnseen) {
  eng::Ref<DestroySceneObject> d = &Owner({0, 0, 200}, true);  // in front, 200 m
  Seconds(6);
  ASSERT_TRUE(d) << "seen by the camera";
  camera->transform().SetEulerAngles({0, 180, 0});
  Seconds(1.6);
  EXPECT_FALSE(d) << "gone at the next check once off screen";
  EXPECT_EQ(manager->currentHumans, 0);
}

TEST_F(DespawnTest, OnlyCountedOwnersLowerACountAndNeverBelowZero) {
  Owner({0, 0, -5}, true, true);
  Owner({0, 0, -200}, true, false);  // a pair pedestrian the spawner never counted
  Owner({0, 0, -210}, false, true);
  manager->currentVehicles = 0;      // counted, but its count is already 0
  Seconds(1.6);
  EXPECT_EQ(manager->currentHumans, 1) << "the uncounted one frees nothing";
  EXPECT_EQ(manager->currentVehicles, 0) << "never below 0";
}

}  // namespace
