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
    // One renderer for the whole body, each part on a layer of its material.
    auto parts = person->GetComponentsInChildren<SkinnedMeshRenderer>();
    ASSERT_EQ(parts.size(), 1u);
    SkinnedMeshRenderer* body = parts[0];
    EXPECT_EQ(body->boneCount(), size_t(kBoneCount));
    ASSERT_EQ(body->material->layers.size(), 5u);
    std::map<std::string, Color> tints;
    for (const auto& layer : body->material->layers) tints[layer->name] = layer->color;
    EXPECT_EQ(tints["top"], build.look.top);
    EXPECT_EQ(tints["skin"], build.look.skin);
    EXPECT_EQ(tints["shoes"], build.look.shoes);
    EXPECT_EQ(person->GetComponentsInChildren<MeshRenderer>().size(), 1u) << "no simple shapes besides";
    // At rest every vertex is drawn where the model put it, and each part's
    // vertices are on its own layer.
    const Mesh& merged = *body->mesh;
    ASSERT_EQ(merged.layers.size(), merged.vertices.size());
    for (size_t i = 0; i < merged.vertices.size(); i += 37)
      EXPECT_LT(Vec3::Distance(body->SkinnedVertex(i), person->transform().TransformPoint(merged.vertices[i])), 1e-4f);
    auto model = Model::Load(DataFolder::File("models/" + build.model + ".glb"));
    const ModelNode& node = model->nodes[size_t(model->Find("Body"))];
    size_t first = 0;
    for (size_t k = 0; k < node.parts.size(); ++k) {
      const Mesh& part = *model->parts[size_t(node.parts[k])].mesh;
      for (size_t i = 0; i < part.vertices.size(); i += 17) {
        EXPECT_EQ(merged.layers[first + i], float(k));
        EXPECT_EQ(merged.vertices[first + i], part.vertices[i]);
      }
      const int material = model->parts[size_t(node.parts[k])].material;
      if (material >= 0) EXPECT_EQ(body->material->layers[k]->name, model->materials[size_t(material)]->name);
      first += part.vertices.size();
    }
    EXPECT_EQ(first, merged.vertices.size());

    // The model's joints were authored where the rig's bones stand.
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
