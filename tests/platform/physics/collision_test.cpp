// Collision enter and stay: the other body's root object, its tag, the
// impact's relative velocity and the contact points.
#include "contact_recorder.h"
#include "physics_fixture.h"

using namespace eng;

TEST_F(PhysicsTest, HeadOnImpactReportsTheOtherRootAndRelativeSpeed) {
  std::vector<std::string> log;
  // The collider sits on a child while the rigidbody, tag and recorder sit on the root, so the
  // checks can tell the collider's object from the body's.
  auto makeCar = [&](const char* name, float x, float vx) {
    auto* root = GameObject::Create(name);
    root->tag = "Car";
    root->transform().SetPosition({x, 5, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(1000);
    rb->SetUseGravity(false);
    rb->SetVelocity({vx, 0, 0});
    auto* hull = GameObject::Create(std::string(name) + "Hull", &root->transform());
    hull->AddComponent<BoxCollider>()->SetSize({2, 1, 1});
    auto* rec = root->AddComponent<ContactRecorder>();
    rec->log = &log;
    return rec;
  };
  ContactRecorder* a = makeCar("A", -3, 5);
  ContactRecorder* b = makeCar("B", 3, -5);
  // The hulls are 2 long and centred at -3 and 3, so their faces start 4 apart and close at 10 per
  // second: they meet after about 0.4 s.
  Seconds(0.6f);
  ASSERT_EQ(a->collisions.size(), 1u);
  ASSERT_EQ(b->collisions.size(), 1u);
  const Collision& hitA = a->collisions[0];
  EXPECT_EQ(hitA.gameObject->name, "BHull");
  EXPECT_EQ(hitA.transform, &b->transform());  // the other body's root
  EXPECT_EQ(hitA.rigidbody, b->GetComponent<Rigidbody>());
  EXPECT_EQ(hitA.transform->gameObject().tag, "Car");
  // The other body's velocity minus its own: -5 - 5 = -10 as A sees it.
  EXPECT_NEAR(hitA.relativeVelocity.x, -10.0f, 0.5f);
  EXPECT_NEAR(glm::length(b->collisions[0].relativeVelocity), 10.0f, 0.5f);
  ASSERT_GT(hitA.contactCount, 0);
  for (int i = 0; i < hitA.contactCount; ++i) {
    // Both front faces travel 2 at equal speed, from -2 and 2, and so meet at x = 0.
    EXPECT_NEAR(hitA.contacts[i].point.x, 0.0f, 0.1f);
    EXPECT_NEAR(hitA.contacts[i].normal.x, -1.0f, 0.01f);  // pushes A back
  }
  EXPECT_NEAR(b->collisions[0].contacts[0].normal.x, 1.0f, 0.01f);
}

TEST_F(PhysicsTest, RestingContactReportsStayEveryStep) {
  std::vector<std::string> log;
  Ground();
  Rigidbody* box = DynamicBox({0, 0.5f, 0}, {1, 1, 1}, 1, "Crate");
  box->gameObject().AddComponent<ContactRecorder>()->log = &log;
  Steps(10);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "Crate hit Ground");
  // The first entry is the enter, so all the others must be stays.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Crate touch Ground"),
            static_cast<long>(log.size()) - 1);
  // Ten steps must leave at least one enter and seven stays.
  EXPECT_GE(log.size(), 8u);
}
