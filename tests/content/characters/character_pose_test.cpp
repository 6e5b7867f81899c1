/*
 * Poses a built human body through its animator and measures where the bones end up: walking,
 * crouching, seated, in every state of the controller and for two builds. Make builds the person
 * and leaves its rig and animator in the fixture. A test then sets parameters or plays a state,
 * steps frames, and reads the bones through At, which the height and angle helpers also use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/characters/character_pose.h"
#include "content/characters/human_body.h"
#include "platform/anim/animator.h"
#include "platform/core/core_fixture.h"

using namespace eng;
using namespace content;

class CharacterPoses : public CoreTest {
 protected:
  // Each call adds another person and points rig and animator at the new one, so anything wanted
  // from an earlier person must be read before the next call.
  void Make(const CharacterBuild& build = ManBuild()) {
    Engine::Get().BeginCreation();
    GameObject* go = GameObject::Create("person");
    rig = AddHumanBody(*go, build);
    Engine::Get().EndCreation();
    animator = go->GetComponent<Animator>();
    Frames(1);
  }
  // Bone position in the character's frame.
  Vector3 At(Bone b) const {
    // Relative to the rig, so fixed limits on height and stride hold wherever the person stands or
    // faces.
    return rig->transform().InverseTransformPoint(rig->bone(b)->position());
  }
  float LowestAnkle() const { return std::min(At(Bone::FootL).y, At(Bone::FootR).y); }
  float Angle(Bone a, Bone b, Bone c) const {  // at b, between a and c
    return Vec3::Angle(At(a) - At(b), At(c) - At(b));
  }
  CharacterRig* rig = nullptr;
  Animator* animator = nullptr;
};

TEST_F(CharacterPoses, WalkingFeetAlternateAndStayOnTheGround) {
  Make();
  animator->SetFloat("Forward", 0.5f);
  Frames(30);
  const float cycle = animator->GetCurrentAnimatorStateInfo(0).length;
  int leadChanges = 0;
  float lastLead = 0, maxLead = 0, highestFoot = 0;
  for (int i = 0; i < static_cast<int>(cycle * 60 * 2); ++i) {  // two cycles
    Frames(1);
    const float lead = At(Bone::FootR).z - At(Bone::FootL).z;
    // lastLead is 0 until the first sample; without that check a first positive lead would count
    // as a change. Two changes in each of two cycles give the 4 expected below.
    if (lastLead != 0 && (lead > 0) != (lastLead > 0)) ++leadChanges;
    lastLead = lead;
    maxLead = std::max(maxLead, std::fabs(lead));
    EXPECT_NEAR(LowestAnkle(), rig->shape.ankle, 0.01f);  // one foot always down
    highestFoot = std::max(highestFoot, std::max(At(Bone::FootL).y, At(Bone::FootR).y));
  }
  EXPECT_EQ(leadChanges, 4);           // each foot leads once per cycle
  EXPECT_GT(maxLead, 0.6f);            // a real stride, not a shuffle
  EXPECT_GT(highestFoot, rig->shape.ankle + 0.04f);  // the swinging foot clears the ground
}

TEST_F(CharacterPoses, RightLegLeadsWhereTheLeadingLegPhaseSaysSo) {
  // The walking code tells the leading leg from (normalised time + 0.2)
  // wrapped: below 0.5 the right leg leads.
  Make();
  animator->SetFloat("Forward", 0.5f);
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime + 0.2f;
    // Drops the whole cycles: a normalised time of 3.9 becomes 4.1, then 0.1. Only the middle of
    // each half is checked, 0.20 to 0.30 and 0.70 to 0.80, well away from where the lead passes
    // over.
    t -= std::floor(t);
    if (std::fabs(t - 0.25f) < 0.05f) {
      EXPECT_GT(At(Bone::FootR).z, At(Bone::FootL).z);
    }
    if (std::fabs(t - 0.75f) < 0.05f) {
      EXPECT_LT(At(Bone::FootR).z, At(Bone::FootL).z);
    }
  }
}

TEST_F(CharacterPoses, CrouchAndSeatLowerTheHipsAndBendTheKnees) {
  Make();
  Frames(30);
  const float standing = At(Bone::Hips).y;
  EXPECT_LT(Angle(Bone::UpperLegL, Bone::LowerLegL, Bone::FootL), 180.0f);
  EXPECT_GT(Angle(Bone::UpperLegL, Bone::LowerLegL, Bone::FootL), 165.0f);  // straight legs

  animator->SetBool("Crouch", true);
  Frames(30);
  EXPECT_LT(At(Bone::Hips).y, standing * 0.75f);
  EXPECT_NEAR(LowestAnkle(), rig->shape.ankle, 0.01f);
  animator->SetBool("Crouch", false);

  animator->SetBool("DriveCar", true);
  animator->Play("Drive Car", 0, 0);
  Frames(30);
  EXPECT_LT(At(Bone::Hips).y, standing - 0.3f);
  // Index 1 is the knee: the angle is taken there, and it is the point that must lie ahead of the
  // hips.
  for (auto leg : {std::array{Bone::UpperLegL, Bone::LowerLegL, Bone::FootL},
                   std::array{Bone::UpperLegR, Bone::LowerLegR, Bone::FootR}}) {
    EXPECT_LT(Angle(leg[0], leg[1], leg[2]), 130.0f);   // knee bent
    EXPECT_GT(At(leg[1]).z, At(Bone::Hips).z + 0.3f);  // thighs forward
  }
  // Hands ahead at the wheel.
  EXPECT_GT(At(Bone::HandL).z, At(Bone::Chest).z + 0.25f);
  EXPECT_GT(At(Bone::HandR).z, At(Bone::Chest).z + 0.25f);
}

TEST_F(CharacterPoses, EveryStateGivesAPlausibleBodyAndFadesIn) {
  Make();
  const auto& states = animator->controller()->states;
  for (const auto& s : states) {
    animator->Play(s.name, 0, 0);  // a forced start snaps to the clip's first pose
    Frames(1);
    // Read after the snap, so the jump into the clip does not count as head movement.
    Vector3 lastHead = At(Bone::Head);
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      // Some states may hand over to another within the 90 frames; the checks then stop, as the
      // pose is no longer this state's.
      if (!animator->GetCurrentAnimatorStateInfo(0).IsName(s.name)) break;
      const Vector3 head = At(Bone::Head);
      // At 60 frames a second this lets the head move at up to 7.2 units a second.
      EXPECT_LT(Vec3::Distance(head, lastHead), 0.12f) << s.name << " frame " << i;
      lastHead = head;
      for (int b = 0; b < kBoneCount; ++b) {
        const Vector3 p = At(static_cast<Bone>(b));
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << s.name;
        EXPECT_GT(p.y, -0.05f) << s.name << " bone " << b;  // nothing through the floor
        EXPECT_LT(Vec3::Magnitude(Vector3{p.x, 0, p.z}), 1.2f) << s.name;
      }
    }
  }
}

TEST_F(CharacterPoses, ManAndWomanDifferInHeightAndBuild) {
  Make(ManBuild());
  const float man = At(Bone::Head).y;
  const float manShoulders = At(Bone::UpperArmR).x - At(Bone::UpperArmL).x;
  Make(WomanBuild());
  EXPECT_LT(At(Bone::Head).y, man - 0.05f);
  EXPECT_LT(At(Bone::UpperArmR).x - At(Bone::UpperArmL).x, manShoulders);
}
