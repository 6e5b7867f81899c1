// Bodies: resting, sleeping and waking, teleports, force modes, compounds.
#include "physics_fixture.h"

using namespace eng;

// The box is 1 m high, so its centre comes to rest at y 0.5. Two seconds cover the fall and three
// more give the still body time to fall asleep.
TEST_F(PhysicsTest, DroppedBoxRestsOnTheGroundSleepsAndWakesOnContact) {
  Ground();
  Rigidbody* box = DynamicBox({0, 2, 0}, {1, 1, 1}, 10);
  Seconds(2);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(box->velocity()), 0.05f);
  Seconds(3);
  ASSERT_TRUE(box->IsSleeping());
  const Vector3 rest = box->transform().position();

  // Its underside starts at 1.1, 0.1 above the sleeping box's top, so it lands within about 8
  // steps; the 50 below are only an upper limit.
  Rigidbody* second = DynamicBox({0, 1.6f, 0}, {1, 1, 1}, 10);
  bool woke = false;
  for (int i = 0; i < 50 && !woke; ++i) {
    Steps(1);
    woke = !box->IsSleeping();
  }
  EXPECT_TRUE(woke);
  Seconds(3);
  // Stacked centres: 1 m of lower box plus half of this one.
  EXPECT_NEAR(second->transform().position().y, 1.5f, 0.03f);
  EXPECT_NEAR(box->transform().position().x, rest.x, 0.02f);
}

TEST_F(PhysicsTest, SettingTheTransformTeleportsTheBodyAndWakesIt) {
  Ground();
  Rigidbody* box = DynamicBox({0, 0.5f, 0}, {1, 1, 1});
  Seconds(3);
  ASSERT_TRUE(box->IsSleeping());
  box->transform().SetPosition({5, 3, 0});
  Steps(1);
  EXPECT_FALSE(box->IsSleeping());
  EXPECT_NEAR(box->transform().position().x, 5.0f, 1e-3f);
  // One step of gravity from rest lowers the box by only about 9.81 * 0.02 * 0.02 = 0.004, so this
  // range shows it both kept the new place and began to fall.
  EXPECT_LT(box->transform().position().y, 3.0f);
  EXPECT_GT(box->transform().position().y, 2.9f);
  Seconds(2);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirRule) {
  struct Case {
    ForceMode mode;
    float expected;  // Δv along x for a 4 N·(mode) push on 2 kg over one 0.02 s step
  };
  // Force gives 4 / 2 * 0.02 = 0.04 and Acceleration 4 * 0.02 = 0.08, without the mass; Impulse
  // gives 4 / 2 = 2 and VelocityChange the 4 itself, both without the step time.
  const Case cases[] = {{ForceMode::Force, 0.04f},
                        {ForceMode::Acceleration, 0.08f},
                        {ForceMode::Impulse, 2.0f},
                        {ForceMode::VelocityChange, 4.0f}};
  for (const Case& c : cases) {
    Rigidbody* rb = DynamicBox({0, 10, 0}, {1, 1, 1}, 2);
    rb->SetUseGravity(false);
    Steps(1);
    rb->AddForce({4, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
    // The next case builds its box in the same place, so this one must be gone first or the two
    // would overlap.
    Destroy(&rb->gameObject());
    Steps(1);
  }
}

TEST_F(PhysicsTest, CentreOfMassMovesTheBodyFrameButNotTheObject) {
  Rigidbody* rb = DynamicBox({1, 5, 2}, {2, 1, 4}, 100);
  rb->SetUseGravity(false);
  Steps(1);
  rb->SetCenterOfMass({0, -0.8f, 0.5f});
  Steps(1);
  EXPECT_NEAR(glm::distance(rb->transform().position(), Vector3(1, 5, 2)), 0.0f, 1e-5f);
  // The body is unrotated, so the local offset simply adds: 5 - 0.8 = 4.2 and 2 + 0.5 = 2.5.
  EXPECT_NEAR(glm::distance(rb->worldCenterOfMass(), Vector3(1, 4.2f, 2.5f)), 0.0f, 1e-5f);
  // A push at the centre of mass does not turn the body.
  rb->AddForceAtPosition({0, 0, 500}, rb->worldCenterOfMass(), ForceMode::Impulse);
  Steps(5);
  EXPECT_LT(glm::length(rb->angularVelocity()), 1e-4f);
  // 500 N·s on 100 kg gives 5 m/s.
  EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-3f);
}

TEST_F(PhysicsTest, CollidersBelowABodyFormOneCompoundShape) {
  Ground();
  auto* root = GameObject::Create("Car");
  root->transform().SetPosition({0, 3, 0});
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetMass(50);
  for (float z : {-1.0f, 1.0f}) {
    auto* part = GameObject::Create("Part", &root->transform());
    part->transform().SetLocalPosition({0, -0.25f * z, z});  // front part hangs lower
    part->AddComponent<BoxCollider>()->SetSize({1, 0.5f, 1});
  }
  Seconds(4);
  // Both parts rest on the ground: the body tilted until the higher one touched.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 1}, Vec3::down, hit));
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_EQ(hit.collider->transform().localPosition().z, 1.0f);
  // The parts' undersides differ by 0.5 in height over 2 m of length, a slope of 0.25, so the body
  // tilts about 14 degrees and its up.y is near 0.97.
  EXPECT_NEAR(root->transform().up().y, std::cos(std::atan(0.25f)), 0.02f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityAndPushesDynamicOnes) {
  Ground();
  Rigidbody* pusher = DynamicBox({-2, 0.6f, 0}, {1, 1, 1});
  pusher->SetKinematic(true);
  Rigidbody* box = DynamicBox({0, 0.5f, 0}, {1, 1, 1});
  Steps(1);
  for (int i = 0; i < 100; ++i) {
    // Each target builds on the position the last step left, so every move needs its own step. The
    // 100 moves carry the pusher 5 m, from x -2 to 3, meeting the box after about 1 m.
    pusher->MovePosition(pusher->transform().position() + Vector3(0.05f, 0, 0));
    Steps(1);
    // Its speed is that of its moves, through the step too.
    ASSERT_NEAR(pusher->velocity().x, 0.05f / Time::fixedDeltaTime, 1e-3f) << "step " << i;
  }
  // It started with its underside 0.1 above the ground, so any pull of gravity would show as a
  // drop.
  EXPECT_NEAR(pusher->transform().position().y, 0.6f, 1e-5f);
  EXPECT_GT(box->transform().position().x, 2.0f);
}
