// Ray casts, sphere casts and sphere overlaps: layer masks, the trigger
// policy, nearest-first ordering and exact overlap sets.
#include <algorithm>

#include "physics_fixture.h"

using namespace eng;

class QueryTest : public PhysicsTest {
 protected:
  // Along +z from the origin: a trigger on layer 3 at z 5, a wall on layer
  // 8 at z 10, a body part on layer 0 at z 15.
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = StaticBox({0, 0, 5}, {2, 2, 1}, "Zone");
    zone->SetTrigger(true);
    zone->gameObject().layer = 3;
    wall = StaticBox({0, 0, 10}, {2, 2, 1}, "Wall");
    wall->gameObject().layer = 8;
    body = DynamicBox({0, 0, 15}, {2, 2, 1}, 1, "Crate");
    body->SetUseGravity(false);
  }
  BoxCollider* zone = nullptr;
  BoxCollider* wall = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(QueryTest, RaycastFindsTheNearestHitAllowedByMaskAndTriggerPolicy) {
  struct Case {
    int mask;
    QueryTriggerInteraction q;
    bool globalTriggers;
    const char* expected;  // object name, or "" for no hit
    float distance;
  };
  const Case cases[] = {
      {LayerMask::All, QueryTriggerInteraction::UseGlobal, true, "Zone", 4.5f},
      {LayerMask::All, QueryTriggerInteraction::UseGlobal, false, "Wall", 9.5f},
      {LayerMask::All, QueryTriggerInteraction::Ignore, true, "Wall", 9.5f},
      {LayerMask::All, QueryTriggerInteraction::Collide, false, "Zone", 4.5f},
      {~(1 << 3), QueryTriggerInteraction::Collide, true, "Wall", 9.5f},
      {1 << 0, QueryTriggerInteraction::Collide, true, "Crate", 14.5f},
      {1 << 5, QueryTriggerInteraction::Collide, true, "", 0},
  };
  for (const Case& c : cases) {
    Physics::queriesHitTriggers = c.globalTriggers;
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.q);
    SCOPED_TRACE(c.expected);
    ASSERT_EQ(found, *c.expected != 0);
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  }
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Linecast({0, 0, 20}, {0, 0, 0}, hit, LayerMask::All,
                                QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_EQ(hit.transform(), &body->transform());
}

TEST_F(QueryTest, RaycastAllReturnsEveryHitNearestFirst) {
  std::vector<RaycastHit> hits;
  ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 100), 3);
  EXPECT_EQ(hits[0].collider, zone);
  EXPECT_EQ(hits[1].collider, wall);
  EXPECT_EQ(hits[2].rigidbody(), body);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 12, ~(1 << 3)), 1);
}

TEST_F(QueryTest, SphereCastStopsWhereTheSphereTouches) {
  RaycastHit hit;
  // Passes 1.5 m beside the blocks' edge (x 1): a ray would miss, a 2 m sphere does not.
  ASSERT_TRUE(Physics::SphereCast({2.5f, 0, 0}, 2.0f, {0, 0, 1}, hit, 100, LayerMask::All,
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_FALSE(Physics::Raycast({2.5f, 0, 0}, {0, 0, 1}, 100));
  EXPECT_GT(hit.distance, 7.0f);
  EXPECT_LT(hit.distance, 9.5f);
  EXPECT_FALSE(Physics::SphereCast({2.5f, 0, 0}, 1.0f, {0, 0, 1}, hit, 100));
}

TEST_F(QueryTest, OverlapSphereFindsExactlyTheCollidersWithinItsRadius) {
  std::vector<Collider*> found;
  struct Case {
    Vector3 center;
    float radius;
    std::vector<const char*> names;
  };
  const Case cases[] = {
      {{0, 0, 7.4f}, 2.0f, {"Zone"}},         // reaches z 5.4 (zone face 5.5) but not 9.5
      {{0, 0, 7.5f}, 2.1f, {"Zone", "Wall"}},  // both faces within 2.1
      {{0, 0, 12.5f}, 1.9f, {}},               // the gap between wall and crate
      {{0, 0, 12.5f}, 2.1f, {"Wall", "Crate"}},
      {{0, 2.8f, 15}, 1.9f, {"Crate"}},       // 1.8 above its top face
  };
  for (const Case& c : cases) {
    Physics::OverlapSphere(c.center, c.radius, found);
    std::vector<std::string> names;
    for (Collider* col : found) names.push_back(col->gameObject().name);
    EXPECT_EQ(names, std::vector<std::string>(c.names.begin(), c.names.end()))
        << c.center.z << " r " << c.radius;
  }
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 7.5f}, 2.1f, found, 1 << 8), 1);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 7.5f}, 2.1f, found, LayerMask::All,
                                   QueryTriggerInteraction::Ignore),
            1);
}

TEST_F(QueryTest, OverlapCapsuleFindsWhatASphereSweptAlongItsSegmentPasses) {
  std::vector<Collider*> found;
  struct Case {
    Vector3 from, to;
    float radius;
    const Rigidbody* ignored;
    std::vector<const char*> names;
  };
  const Case cases[] = {
      {{0, 0, 7}, {0, 0, 14}, 0.4f, nullptr, {"Wall"}},          // ends 0.1 short of the crate
      {{0, 0, 6}, {0, 0, 14}, 0.6f, nullptr, {"Zone", "Wall", "Crate"}},
      {{0, 0, 12}, {0, 0, 16}, 0.4f, body, {}},                   // the crate's own colliders are skipped
      {{0, -3, 15}, {0, 3, 15}, 0.4f, nullptr, {"Crate"}},        // upright, through the crate
      {{1.7f, -3, 10}, {1.7f, 3, 10}, 0.5f, nullptr, {}},         // upright, 0.2 beside the wall
      {{0, 0, 12.5f}, {0, 0, 12.5f}, 2.1f, nullptr, {"Wall", "Crate"}},  // a point: the sphere
  };
  for (const Case& c : cases) {
    Physics::OverlapCapsule(c.from, c.to, c.radius, found, LayerMask::All,
                            QueryTriggerInteraction::UseGlobal, c.ignored);
    std::vector<std::string> names;
    for (Collider* col : found) names.push_back(col->gameObject().name);
    EXPECT_EQ(names, std::vector<std::string>(c.names.begin(), c.names.end()))
        << c.from.z << " to " << c.to.z << " r " << c.radius;
  }
}

TEST_F(QueryTest, RaysCastWithACapsuleAnswerAsEachQueryAlone) {
  // A short ray far from the capsule: the one walk must still reach what
  // the capsule meets.
  const Physics::Probe far{{20, 0, 0}, {1, 0, 0}, 1};
  struct Case {
    Vector3 from, to;
    float radius;
    int mask;
    const Rigidbody* ignored;
    bool touches;
  };
  const Case cases[] = {
      {{0, 0, 7}, {0, 0, 14}, 0.4f, LayerMask::All, nullptr, true},   // the wall
      {{0, -3, 15}, {0, 3, 15}, 0.4f, 1 << 0, nullptr, true},         // the crate
      {{0, -3, 15}, {0, 3, 15}, 0.4f, 1 << 0, body, false},           // the crate's own colliders are skipped
      {{0, -3, 10}, {0, 3, 10}, 0.4f, 1 << 0, nullptr, false},        // the wall is on another layer
      {{1.7f, -3, 10}, {1.7f, 3, 10}, 0.5f, LayerMask::All, nullptr, false},  // 0.2 beside the wall
  };
  std::vector<Collider*> alone;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.z << " mask " << c.mask);
    RaycastHit hit;
    bool found = true;
    const bool touches = Physics::RaycastsAndCapsule(&far, 1, &hit, &found, LayerMask::All,
                                                     QueryTriggerInteraction::Ignore,
                                                     {c.from, c.to, c.radius, c.mask, c.ignored});
    EXPECT_FALSE(found);
    EXPECT_EQ(touches, c.touches);
    EXPECT_EQ(touches, Physics::OverlapCapsule(c.from, c.to, c.radius, alone, c.mask,
                                               QueryTriggerInteraction::Ignore, c.ignored) > 0);
  }
  // The capsule's layers do not widen what the rays see: the ray on the
  // crate's layer passes the wall the capsule touches.
  const Physics::Probe ahead{{0, 0, 0}, {0, 0, 1}, 100};
  RaycastHit hit;
  bool found = false;
  EXPECT_TRUE(Physics::RaycastsAndCapsule(&ahead, 1, &hit, &found, 1 << 0, QueryTriggerInteraction::Ignore,
                                          {{0, 0, 7}, {0, 0, 14}, 0.4f, LayerMask::All, nullptr}));
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->gameObject().name, "Crate");
  EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
}

TEST_F(QueryTest, IgnoredLayerPairsDoNotCollide) {
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  Ground();
  Rigidbody* ghost = DynamicBox({0, 2, 10}, {0.5f, 0.5f, 0.5f}, 1, "Ghost");
  ghost->gameObject().layer = 9;
  // Falls through the wall (layer 8) and lands on the ground (layer 0).
  Seconds(2);
  EXPECT_NEAR(ghost->transform().position().y, 0.25f, 0.02f);
}

TEST_F(QueryTest, DisabledCollidersAreNotHit) {
  wall->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::All,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.rigidbody(), body);
  wall->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::All,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, wall);
}

// A query asked again from one place keeps its answer only while nothing
// in its box changes: after each change below, the remembered ray and sweep
// give what the world gives (far from the fixture's boxes, at x = 50).
TEST_F(QueryTest, RememberedQueriesFollowEveryChangeInTheirBox) {
  const Vector3 feet{50, 0, 0};
  StaticBox(feet - Vector3{0, 0.5f, 0}, {4, 1, 4}, "Floor");
  BoxCollider* ceiling = StaticBox(feet + Vector3{0, 1.5f, 0}, {3, 0.2f, 3}, "Ceiling");
  Rigidbody* self = DynamicBox(feet + Vector3{0, 1, 0}, {0.2f, 0.2f, 0.2f}, 1, "Self");
  self->SetUseGravity(false);
  Rigidbody* crate = DynamicBox(feet + Vector3{10, 1, 0}, {0.5f, 0.5f, 0.5f}, 1, "Crate");
  crate->SetUseGravity(false);
  Steps(1);
  QueryMemoPair memo;
  auto check = [&](const char* change, bool ray, bool sweep) {
    SCOPED_TRACE(change);
    for (int again = 0; again < 3; ++again) {  // the first asks the world, the next may remember
      RaycastHit fresh;
      const Vector3 from = feet + Vector3{0, 0.1f, 0};
      const Vector3 p0 = feet + Vector3{0, 0.15f, 0}, p1 = feet + Vector3{0, 1.8f, 0};
      Physics::FootAnswers kept;
      Physics::WalkProbes({from, Vec3::down, 0.2f, QueryTriggerInteraction::Ignore, p0, p1, 0.15f,
                           QueryTriggerInteraction::Ignore, LayerMask::All, self},
                          kept, memo);
      EXPECT_EQ(kept.grounded, ray);
      ASSERT_EQ(Physics::Raycast(from, Vec3::down, fresh, 0.2f, LayerMask::All, QueryTriggerInteraction::Ignore), ray);
      if (ray) EXPECT_EQ(kept.ground.collider, fresh.collider);
      EXPECT_EQ(kept.headroomBlocked, sweep);
      EXPECT_EQ(Physics::SweepMeetsNew(p0, p1, 0.15f, LayerMask::All, QueryTriggerInteraction::Ignore, self), sweep);
    }
  };
  check("as built", true, true);
  self->transform().SetPosition(feet + Vector3{0.05f, 1.2f, 0});  // the ignored body counts for nothing
  Steps(1);
  check("ignored body moved", true, true);
  ceiling->SetEnabled(false);
  check("ceiling off", true, false);
  ceiling->SetEnabled(true);
  check("ceiling on", true, true);
  ceiling->SetTrigger(true);
  check("ceiling a trigger", true, false);
  ceiling->SetTrigger(false);
  ceiling->transform().SetPosition(feet + Vector3{0, 2.5f, 0});
  Steps(1);
  check("ceiling raised", true, false);
  ceiling->transform().SetPosition(feet + Vector3{0, 1.5f, 0});
  Steps(1);
  check("ceiling lowered", true, true);
  Destroy(&ceiling->gameObject());
  Steps(1);
  check("ceiling gone", true, false);
  crate->transform().SetPosition(feet + Vector3{0, 1, 0.2f});
  Steps(1);
  check("crate moved in", true, true);
  crate->transform().SetPosition(feet + Vector3{0, 1, 3});
  Steps(1);
  check("crate moved out", true, false);
  auto* floor = GameObject::Find("Floor");
  Destroy(floor);
  Steps(1);
  check("floor gone", false, false);
  StaticBox(feet - Vector3{0, 0.5f, 0}, {4, 1, 4}, "New floor");
  check("new floor", true, false);
}
