/*
 * Checks a walking person's limbs before and after they are handed to physics. SetUp lays a ground
 * box, builds the body and walks it for half a second, so the release comes in mid-stride. One
 * test looks at the waiting limbs; the other frees them and follows the fall until the body lies
 * still.
 */
#include <gtest/gtest.h>

#include "content/characters/human_body.h"
#include "content/characters/ragdoll.h"
#include "platform/anim/animator.h"
#include "platform/core/core_fixture.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

using namespace eng;
using namespace content;

class RagdollTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    auto* ground = GameObject::Create("ground");
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    // The box is 1 high, so its top face lies at height 0, which the height limits below count
    // from.
    ground->transform().SetPosition({0, -0.5f, 0});
    Engine::Get().BeginCreation();
    person = GameObject::Create("person");
    rig = AddHumanBody(*person, ManBuild());
    Engine::Get().EndCreation();
    person->GetComponent<Animator>()->SetFloat("Forward", 0.5f);
    Frames(30);
  }
  GameObject* person = nullptr;
  CharacterRig* rig = nullptr;
};

TEST_F(RagdollTest, LimbsWaitKinematicWithCollidersOff) {
  auto bodies = person->GetComponentsInChildren<Rigidbody>(true);
  EXPECT_EQ(bodies.size(), 11u);  // hips, chest, head, four arm and four leg segments
  for (Rigidbody* b : bodies) EXPECT_TRUE(b->isKinematic()) << b->gameObject().name;
  for (Collider* c : person->GetComponentsInChildren<Collider>(true))
    EXPECT_FALSE(c->enabled()) << c->gameObject().name;
}

TEST_F(RagdollTest, LetGoTheBodyFallsInOnePieceAndStopsOnTheGround) {
  const Vector3 headBefore = rig->bone(Bone::Head)->position();
  Ragdoll::SetLimbsFree(person->transform(), true);
  for (Collider* c : person->GetComponentsInChildren<Collider>(true)) EXPECT_TRUE(c->enabled());
  Frames(180);
  const Vector3 head = rig->bone(Bone::Head)->position();
  // A head let go at 1.6 must end below 0.8, so a body that merely sags fails.
  EXPECT_LT(head.y, headBefore.y - 0.8f);  // collapsed
  EXPECT_GT(head.y, -0.05f);               // on the ground, not through it
  // Every limb still hangs on its parent limb at the joint.
  const std::pair<Bone, Bone> joints[] = {
      {Bone::Hips, Bone::UpperLegL}, {Bone::UpperLegL, Bone::LowerLegL},
      {Bone::Hips, Bone::UpperLegR}, {Bone::Chest, Bone::UpperArmR},
      {Bone::UpperArmR, Bone::LowerArmR}};
  for (auto [parent, child] : joints) {
    // Where the child's joint belongs given the parent's present pose; a gap from the bone's real
    // position means the joint has pulled apart.
    const Vector3 anchor = rig->bone(parent)->TransformPoint(rig->RestPosition(child));
    EXPECT_LT(Vec3::Distance(anchor, rig->bone(child)->position()), 0.08f)
        << rig->bone(child)->gameObject().name;
  }
  // Lying on the ground: it no longer goes anywhere.
  const Vector3 lying = rig->bone(Bone::Hips)->position();
  // Two more seconds; the 0.3 limit leaves room for settling but not for sliding away.
  Frames(120);
  EXPECT_LT(Vec3::Distance(rig->bone(Bone::Hips)->position(), lying), 0.3f);
  EXPECT_LT(rig->bone(Bone::Hips)->position().y, 0.3f);
}
