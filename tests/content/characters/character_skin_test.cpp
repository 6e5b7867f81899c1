// The people's skinned models on the rig: bound to the rig's own bones,
// tinted by the look, and following the bones when the ragdoll lets go.
#include <gtest/gtest.h>

#include <map>

#include "content/characters/human_body.h"
#include "content/characters/ragdoll.h"
#include "platform/anim/animator.h"
#include "platform/core/core_fixture.h"
#include "platform/core/data_folder.h"
#include "platform/physics/colliders.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"

using namespace eng;
using namespace content;

class CharacterSkinTest : public CoreTest {
 protected:
  static void Ground() {
    auto* ground = GameObject::Create("ground");
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    ground->transform().SetPosition({0, -0.5f, 0});
  }
};

TEST_F(CharacterSkinTest, BothPeopleWearTheirModelOnTheRigsBonesInTheirLooksColours) {
  for (const CharacterBuild& build : {ManBuild(), WomanBuild()}) {
    SCOPED_TRACE(build.model);
    GameObject* person = GameObject::Create("person");
    person->transform().SetPosition({3, 0, -2});
    CharacterRig* rig = AddHumanBody(*person, build);
    auto parts = person->GetComponentsInChildren<SkinnedMeshRenderer>();
    ASSERT_EQ(parts.size(), 5u);
    std::map<std::string, Color> tints;
    for (SkinnedMeshRenderer* r : parts) {
      EXPECT_EQ(r->boneCount(), size_t(kBoneCount));
      tints[r->material->name] = r->material->color;
      // At rest every vertex is drawn where the model put it.
      for (size_t i = 0; i < r->mesh->vertices.size(); i += 37)
        EXPECT_LT(Vec3::Distance(r->SkinnedVertex(i), person->transform().TransformPoint(r->mesh->vertices[i])),
                  1e-4f);
    }
    EXPECT_EQ(tints["top"], build.look.top);
    EXPECT_EQ(tints["skin"], build.look.skin);
    EXPECT_EQ(tints["shoes"], build.look.shoes);
    EXPECT_EQ(person->GetComponentsInChildren<MeshRenderer>().size(), 5u) << "no simple shapes besides";

    // The model's joints were authored where the rig's bones stand.
    auto model = Model::Load(DataFolder::File("models/" + build.model + ".glb"));
    for (int b = 0; b < kBoneCount; ++b) {
      Transform* bone = rig->bones[size_t(b)].get();
      const int joint = model->Find(bone->gameObject().name);
      ASSERT_GE(joint, 0) << bone->gameObject().name;
      const Vector3 authored = Vector3(model->ModelMatrix(joint)[3]);
      EXPECT_LT(Vec3::Distance(authored, person->transform().InverseTransformPoint(bone->position())), 0.01f)
          << bone->gameObject().name;
    }
  }
}

TEST_F(CharacterSkinTest, TheBodyFallsWithTheRagdollsBones) {
  Ground();
  GameObject* person = GameObject::Create("person");
  AddHumanBody(*person, ManBuild());
  Frames(10);
  auto* shirt = person->GetComponentsInChildren<SkinnedMeshRenderer>()[0];
  const float standing = shirt->boundsMax().y;
  EXPECT_GT(standing, 1.5f);
  Ragdoll::SetLimbsFree(person->transform(), true);
  Frames(180);
  EXPECT_LT(shirt->boundsMax().y, 0.8f) << "the mesh lies on the ground with the bones";
}

// Bounds from the bones' reach must hold every vertex however the body is
// posed: standing, at each end of a stride, and lying as a ragdoll; and they
// follow the body when it is carried elsewhere.
TEST_F(CharacterSkinTest, ReachBoundsHoldEveryVertexStandingWalkingAndFallen) {
  Ground();
  GameObject* person = GameObject::Create("person");
  AddHumanBody(*person, WomanBuild());
  auto parts = person->GetComponentsInChildren<SkinnedMeshRenderer>();
  for (SkinnedMeshRenderer* r : parts) r->boundsFromReach = true;
  auto* animator = person->GetComponent<Animator>();
  auto expectHeld = [&](const char* when) {
    for (SkinnedMeshRenderer* r : parts) {
      const Vector3 lo = r->boundsMin(), hi = r->boundsMax();
      EXPECT_LT(hi.x - lo.x, 2.6f) << when << ": a person-sized box";
      for (size_t i = 0; i < r->mesh->vertices.size(); ++i) {
        const Vector3 v = r->SkinnedVertex(i);
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(v, lo)) && glm::all(glm::lessThanEqual(v, hi)))
            << when << ": vertex " << i << " of " << r->material->name;
      }
    }
  };
  Frames(5);
  expectHeld("standing");
  animator->SetFloat("Forward", 1);
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    if (i % 10 == 0) expectHeld("running");
  }
  person->transform().SetPosition({4, 0, 3});
  Frames(1);
  expectHeld("carried");
  Ragdoll::SetLimbsFree(person->transform(), true);
  animator->SetEnabled(false);
  for (int i = 0; i < 4; ++i) {
    Frames(45);
    expectHeld("fallen");
  }
}
