// Many static colliders on one object, as the city lays them: queries,
// contacts, enabling and moving each name the right collider.
#include "contact_recorder.h"
#include "physics_fixture.h"

using namespace eng;

class StaticGroupTest : public PhysicsTest {
 protected:
  // One object "Block" tagged "wall" carrying a row of 1 m boxes at x = 0,
  // 3, 6, 9 and one far off at x = 300 (another stretch of the object).
  void SetUp() override {
    PhysicsTest::SetUp();
    block = GameObject::Create("Block");
    block->tag = "wall";
    for (float x : {0.0f, 3.0f, 6.0f, 9.0f, 300.0f}) {
      auto* box = block->AddComponent<BoxCollider>();
      box->SetCenter({x, 0.5f, 0});
      boxes.push_back(box);
    }
  }
  // The collider a ray straight down onto x hits, or null.
  Collider* DownAt(float x, float z = 0) {
    RaycastHit hit;
    return Physics::Raycast({x, 10, z}, {0, -1, 0}, hit, 20) ? hit.collider : nullptr;
  }
  GameObject* block = nullptr;
  std::vector<BoxCollider*> boxes;
};

TEST_F(StaticGroupTest, QueriesNameTheChildColliderTheyMeet) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    const float x = boxes[i]->center().x;
    EXPECT_EQ(DownAt(x), boxes[i]) << "ray onto box " << i;
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({x, 10, 0}, 0.2f, {0, -1, 0}, hit, 20)) << i;
    EXPECT_EQ(hit.collider, boxes[i]);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
    std::vector<Collider*> near;
    Physics::OverlapSphere({x, 0.5f, 0}, 0.6f, near);
    EXPECT_EQ(near, std::vector<Collider*>{boxes[i]}) << "overlap at box " << i;
  }
  EXPECT_EQ(DownAt(1.5f), nullptr) << "gap between boxes";
  RaycastHit side;
  ASSERT_TRUE(Physics::Raycast({-5, 0.5f, 0}, {1, 0, 0}, side, 20));
  EXPECT_EQ(side.collider, boxes[0]);
  EXPECT_EQ(side.transform(), &block->transform());
  EXPECT_EQ(side.collider->gameObject().tag, "wall");
  EXPECT_EQ(side.rigidbody(), nullptr);
  std::vector<RaycastHit> all;
  ASSERT_EQ(Physics::RaycastAll({-5, 0.5f, 0}, {1, 0, 0}, all, 20), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(all[i].collider, boxes[i]);
}

TEST_F(StaticGroupTest, DisablingOrDestroyingOneChildRemovesJustIt) {
  boxes[1]->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(DownAt(3), nullptr);
  EXPECT_EQ(DownAt(0), boxes[0]);
  EXPECT_EQ(DownAt(6), boxes[2]);
  EXPECT_EQ(DownAt(300), boxes[4]);
  boxes[1]->SetEnabled(true);
  EXPECT_EQ(DownAt(3), boxes[1]);

  Destroy(boxes[0]);
  Steps(1);
  EXPECT_EQ(DownAt(0), nullptr);
  for (size_t i = 1; i < boxes.size(); ++i) EXPECT_EQ(DownAt(boxes[i]->center().x), boxes[i]);
  // Removals reorder what is left: the box at 9 took the freed place.
  boxes[3]->SetEnabled(false);
  EXPECT_EQ(DownAt(9), nullptr);
  EXPECT_EQ(DownAt(3), boxes[1]);
  EXPECT_EQ(DownAt(6), boxes[2]);
  boxes[3]->SetEnabled(true);
  EXPECT_EQ(DownAt(9), boxes[3]);

  // A child turned trigger leaves the group and is seen only as a trigger.
  boxes[2]->SetTrigger(true);
  EXPECT_EQ(DownAt(6), boxes[2]);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({6, 10, 0}, {0, -1, 0}, hit, 20, LayerMask::All,
                                QueryTriggerInteraction::Ignore));
}

TEST_F(StaticGroupTest, MovingTheObjectMovesEveryChild) {
  block->transform().SetPosition({0, 0, 10});
  Steps(1);
  EXPECT_EQ(DownAt(3), nullptr);
  for (BoxCollider* box : boxes) EXPECT_EQ(DownAt(box->center().x, 10), box);
}

TEST_F(StaticGroupTest, CollisionsNameTheChildOnBothSides) {
  std::vector<std::string> log;
  auto* blockEar = block->AddComponent<ContactRecorder>();
  blockEar->log = &log;
  Rigidbody* crate = DynamicBox({6, 2, 0}, {0.5f, 0.5f, 0.5f}, 1, "Crate");
  auto* crateEar = crate->gameObject().AddComponent<ContactRecorder>();
  crateEar->log = &log;
  Seconds(1);
  ASSERT_EQ(crateEar->collisions.size(), 1u);
  EXPECT_EQ(crateEar->collisions[0].collider, boxes[2]);
  EXPECT_EQ(crateEar->collisions[0].rigidbody, nullptr);
  ASSERT_EQ(blockEar->collisions.size(), 1u);
  EXPECT_EQ(blockEar->collisions[0].rigidbody, crate);
  EXPECT_NEAR(crate->transform().position().y, 1.25f, 0.02f) << "rests on box 2";

  // The box under it disabled: it falls on to the ground, and the next
  // box it meets is named.
  Ground();
  boxes[2]->SetEnabled(false);
  Seconds(1);
  EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.02f);
  EXPECT_EQ(crateEar->collisions.back().gameObject->name, "Ground");
}

// Rays cast together (a car's wheels, its probes) test the parts of a group
// found for their common box, or walk its tree when the box holds many: either
// way each ray must name what a ray cast alone names, ties of distance
// included (every box here has a twin in the same place).
TEST_F(PhysicsTest, GroupRaysCastTogetherHitWhatEachHitsAlone) {
  GameObject* grid = GameObject::Create("Grid");
  grid->transform().SetPositionAndRotation({40, 0, -20}, Quat::Euler(0, 30, 0));
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j)
      for (int twin = 0; twin < 2; ++twin) {
        auto* box = grid->AddComponent<BoxCollider>();
        box->SetCenter({i * 1.5f, 0.25f * float((i + j) % 3), j * 1.5f});
        box->SetSize({1.4f, 1, 1.4f});
      }
  Steps(1);

  struct Batch {
    const char* what;
    std::vector<Physics::Probe> probes;
  };
  const Vector3 down{0, -1, 0};
  std::vector<Physics::Probe> wheels, spread;
  for (const Vector3& local : {Vector3{3, 2, 3}, Vector3{4.4f, 2, 3}, Vector3{3, 2, 5.2f}, Vector3{4.4f, 2, 5.2f}})
    wheels.push_back({grid->transform().TransformPoint(local), down, 2.5f});
  for (float x = -1; x < 18; x += 1.3f) spread.push_back({grid->transform().TransformPoint({x, 2, x * 0.7f}), down, 3});
  spread.push_back({grid->transform().TransformPoint({-3, 0.5f, 4}), grid->transform().right(), 30});
  for (const Batch& b : {Batch{"a few parts", wheels}, Batch{"many parts", spread}}) {
    const int n = int(b.probes.size());
    std::vector<RaycastHit> hits(static_cast<size_t>(n));
    std::unique_ptr<bool[]> found(new bool[size_t(n)]);
    Physics::Raycasts(b.probes.data(), n, hits.data(), found.get());
    for (int i = 0; i < n; ++i) {
      const Physics::Probe& p = b.probes[size_t(i)];
      RaycastHit alone;
      const bool hit = Physics::Raycast(p.origin, p.dir, alone, p.maxDistance);
      ASSERT_EQ(found[size_t(i)], hit) << b.what << ", probe " << i;
      if (!hit) continue;
      EXPECT_EQ(hits[size_t(i)].collider, alone.collider) << b.what << ", probe " << i;
      EXPECT_EQ(hits[size_t(i)].distance, alone.distance) << b.what << ", probe " << i;
    }
  }
}
