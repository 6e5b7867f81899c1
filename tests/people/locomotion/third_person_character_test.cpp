/*
 * Drives a walking character through its physics steps and checks what comes out: speed, height,
 * capsule size, animator state and footsteps. Walk stores a request in the MoveDriver, which hands
 * it to the character on each physics step; the tests then read the body, the animator and the
 * audio source. MakeWalker<MoveDriver> must come before Walk, which needs both the person and the
 * driver. Movement and crouching last until the next Walk, while a jump request is spent in one
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "walker_fixture.h"

using namespace eng;

namespace {
// The vertical part is left out, so settling on the ground does not count as walking speed.
float GroundSpeed(const Rigidbody& b) {
  const Vector3 v = b.velocity();
  return std::sqrt(v.x * v.x + v.z * v.z);
}
}  // namespace

class ThirdPersonCharacterTest : public WalkerTest {};

TEST_F(ThirdPersonCharacterTest, StandsStillThenWalksByRootMotion) {
  MakeWalker<MoveDriver>();
  Walk({0, 0, 0}, 1);
  EXPECT_TRUE(character->isGrounded());
  EXPECT_LT(Vec3::Magnitude(person->transform().position()), 0.05f);
  EXPECT_EQ(StepCount(), 0u);  // no footsteps standing still

  Walk({0, 0, 0.5f}, 3);
  EXPECT_NEAR(animator->GetFloat("Forward"), 0.5f, 0.02f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
  EXPECT_NEAR(GroundSpeed(*body), 1.45f, 0.15f);  // the walk clip's pace
  // At 1.45 m/s three seconds cover about 4.3 m; the limit of 3 allows for getting up to speed.
  EXPECT_GT(person->transform().position().z, 3.0f);
  EXPECT_NEAR(person->transform().position().y, 0, 0.1f);
}

// Standing still, the body falls asleep (it costs the physics nothing); a
// crate thrown at it wakes it and pushes it, and asked to walk it walks.
TEST_F(ThirdPersonCharacterTest, AStillBodyRestsAndWakesWhenHitOrWalking) {
  MakeWalker<MoveDriver>();
  Walk({0, 0, 0}, 2);
  // The test stops here if the body is awake, since waking it would then show nothing.
  ASSERT_TRUE(body->IsSleeping());
  const Vector3 rested = person->transform().position();
  auto* crate = GameObject::Create("crate");
  // Crate and capsule are 1.5 - 0.2 - 0.3 = 1 m apart, which 8 m/s covers in 0.125 s, well inside
  // the half second below. Without gravity the crate keeps its height and strikes the upper body.
  crate->transform().SetPosition(rested + Vector3{-1.5f, 1, 0});
  crate->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
  auto* thrown = crate->AddComponent<Rigidbody>();
  thrown->SetMass(30);
  thrown->SetUseGravity(false);
  thrown->SetVelocity({8, 0, 0});
  Walk({0, 0, 0}, 0.5f);
  EXPECT_GT(person->transform().position().x - rested.x, 0.05f);
  // The crate is taken away so that no contact with it keeps the body awake.
  Destroy(crate);
  Walk({0, 0, 0}, 2);
  EXPECT_TRUE(body->IsSleeping());  // at rest again
  const float z = person->transform().position().z;
  Walk({0, 0, 0.5f}, 1);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_GT(person->transform().position().z - z, 0.5f);
}

TEST_F(ThirdPersonCharacterTest, DiagonalRequestIsNoFasterThanFullSpeed) {
  MakeWalker<MoveDriver>();
  Walk({0, 0, 1}, 3);
  const float straight = GroundSpeed(*body);
  Walk({1, 0, 1}, 3);  // length 1.41: cut to 1, the body turns to face it
  EXPECT_NEAR(GroundSpeed(*body), straight, straight * 0.03f);
  EXPECT_NEAR(animator->GetFloat("Forward"), 1.0f, 0.02f);
  const Vector3 f = person->transform().forward();
  // Facing the diagonal means equal x and z parts.
  EXPECT_NEAR(f.x, f.z, 0.05f);
}

TEST_F(ThirdPersonCharacterTest, JumpsOnlyFromGroundedAndNotCrouching) {
  MakeWalker<MoveDriver>();
  Walk({0, 0, 0}, 0.5f);
  Walk({0, 0, 0}, 0.1f, /*crouch=*/true, /*jump=*/true);
  EXPECT_TRUE(character->isGrounded());
  EXPECT_LT(person->transform().position().y, 0.1f);

  animator->SetBool("hello_anim01", true);  // a gesture is not "Grounded"
  Walk({0, 0, 0}, 0.1f);
  animator->SetBool("hello_anim01", false);
  // The gesture has been switched off but its state is still playing, so the jump is refused. The
  // driver has dropped the request by then, so it does not fire once "Grounded" returns.
  Walk({0, 0, 0}, 0.02f, false, true);
  EXPECT_LT(person->transform().position().y, 0.1f);

  while (!animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded")) Frames(1);
  Walk({0, 0, 0}, 0.02f, false, true);
  Walk({0, 0, 0}, 0.2f);
  EXPECT_FALSE(character->isGrounded());
  EXPECT_GT(person->transform().position().y, 1.0f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Airborne"));
  EXPECT_GT(animator->GetFloat("Jump"), 0.0f);
  Walk({0, 0, 0}, 3);  // a 12 m/s take-off: over two seconds in the air
  EXPECT_TRUE(character->isGrounded());
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

TEST_F(ThirdPersonCharacterTest, StaysCrouchedUnderALowCeilingUntilTheWayUpIsClear) {
  MakeWalker<MoveDriver>();
  auto* ceiling = GameObject::Create("ceiling");
  ceiling->AddComponent<BoxCollider>()->SetSize({3, 0.2f, 3});
  // The slab's underside is at 1.4 - 0.1 = 1.3 m, above the crouched capsule of 0.9 m and below
  // the standing one of 1.8 m.
  ceiling->transform().SetPosition({0, 1.4f, 0});
  auto* capsule = person->GetComponent<CapsuleCollider>();
  Walk({0, 0, 0}, 0.5f, true);
  EXPECT_TRUE(character->isCrouching());
  EXPECT_FLOAT_EQ(capsule->height(), 0.9f);
  EXPECT_TRUE(animator->GetBool("Crouch"));
  // The crouch request is gone, but the ceiling keeps the character down.
  Walk({0, 0, 0}, 0.5f, false);
  EXPECT_TRUE(character->isCrouching());
  EXPECT_FLOAT_EQ(capsule->height(), 0.9f);
  Destroy(ceiling);
  Walk({0, 0, 0}, 0.1f, false);
  EXPECT_FALSE(character->isCrouching());
  EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
  // The centre must return along with the height, or the capsule's foot would no longer be at the
  // person's origin.
  EXPECT_EQ(capsule->center(), (Vector3{0, 0.9f, 0}));
}

TEST_F(ThirdPersonCharacterTest, FootstepsFollowTheGroundTag) {
  struct Case {
    const char* tag;
    const char* firstClip;  // nullptr: silent
  } cases[] = {{"Street", "street_2"}, {"Stone", "street_2"}, {"Grass", "grass_"},
               {"Floor", nullptr}, {"Untagged", nullptr}};
  // Patches are 20 m wide and 40 m apart, so each walker has its own ground. MakeWalker also
  // points the audio at the new walker, so earlier steps are not counted.
  float x = 40;
  for (const Case& c : cases) {
    MakeGround(c.tag, {x, 0, 0});
    MakeWalker<MoveDriver>({x, 0, 0});
    x += 40;
    Walk({0, 0, 0.5f}, 0.05f);
    const auto first = StepsPlayed();
    if (!c.firstClip) {
      Walk({0, 0, 0.5f}, 3);
      EXPECT_TRUE(StepsPlayed().empty()) << c.tag;
      continue;
    }
    ASSERT_EQ(first.size(), 1u) << c.tag;  // at once on moving off
    // This compares the start of the name. Street has two clips and the first in the set is not
    // drawn, which leaves "street_2"; grass has three, so only its common beginning is sure.
    EXPECT_EQ(first[0].rfind(c.firstClip, 0), 0u) << c.tag << " " << first[0];
    // Then one per step interval of cycle: 0.5 of request x 1 s = 0.5.
    Walk({0, 0, 0.5f}, 3);
    // Three seconds at 0.5 of cycle each make 1.5, three intervals of 0.5; with the step on moving
    // off that is four.
    EXPECT_NEAR(static_cast<float>(StepCount()), 4.0f, 1.0f) << c.tag;
  }
}

TEST_F(ThirdPersonCharacterTest, TheClipJustPlayedIsNeverDrawnNext) {
  MakeWalker<MoveDriver>();
  person->GetComponent<MoveDriver>()->move = {0, 0, 1};
  std::vector<std::string> played;  // the set's front is the clip just played
  for (size_t count = 0; played.size() < 6;) {
    Frames(1);
    // An unchanged count means that no step sounded in this frame.
    if (StepCount() == count) continue;
    count = StepCount();
    played.push_back(character->m_FootstepSounds[0]->name);
  }
  for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << i;
}
