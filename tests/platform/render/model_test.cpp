// Models from glTF files: the fixture (made by tools/models/fixture.py) has
// a node tree, two materials, vertex colours and a skinned strip on two bones.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "render_fixture.h"

namespace {

using eng::Vector3;

// Loads a model, instantiates it and checks the game objects that result, first with the good
// fixture and then with broken input. Load or Parse yields a Model, Instantiate builds its objects
// under an optional parent, and the tests fetch the fixture's nodes by name with GameObject::Find.
// A failed load still returns a model, which reports itself empty and instantiates a placeholder.
const std::string kFixture = std::string(RENDER_TEST_DATA) + "/fixture.glb";

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

class ModelTest : public RenderTest {};

TEST_F(ModelTest, FixtureBuildsItsNamedNodesWithTransformsMaterialsAndBounds) {
  auto model = eng::Model::Load(kFixture);
  ASSERT_FALSE(model->empty());
  GameObject* holder = GameObject::Create("holder");
  // Moving the holder off the origin separates local from world positions: the block keeps its
  // local x of 1, while the lamp's world x becomes 10 + 1 = 11.
  holder->transform().SetPosition({10, 0, 0});
  GameObject* root = model->Instantiate(&holder->transform());
  ASSERT_EQ(root->name, "fixture");

  GameObject* block = GameObject::Find("block");
  GameObject* lamp = GameObject::Find("lamp");
  ASSERT_TRUE(block && lamp);
  EXPECT_EQ(block->transform().parent(), &root->transform());
  EXPECT_EQ(lamp->transform().parent(), &block->transform());
  // Right stays right: the block was authored at +x, the lamp ahead of it.
  ExpectNear(block->transform().localPosition(), {1, 0.5f, 0}, "block");
  ExpectNear(lamp->transform().position(), {11, 1.5f, 2}, "lamp");

  auto* body = block->GetComponent<eng::MeshRenderer>();
  ASSERT_TRUE(body && body->mesh);
  // The bounds are in world space: the block's centre is at (11, 0.5, 0), and half sizes of 1, 0.5
  // and 0.5 give these corners.
  ExpectNear(body->boundsMin(), {10, 0, -0.5f}, "block bounds min");
  ExpectNear(body->boundsMax(), {12, 1, 0.5f}, "block bounds max");
  // Every triangle faces out of the box (the mirror into the game's axes
  // keeps the front faces in front).
  const eng::Mesh& m = *body->mesh;
  for (size_t t = 0; t < m.triangles.size(); t += 3) {
    const Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
    // In mesh space the box is centred on the origin, so a triangle's midpoint already points
    // outward and no centre has to be subtracted.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0) << "triangle " << t / 3;
  }

  const eng::Material& red = *body->material;
  EXPECT_EQ(red.name, "red");
  EXPECT_NEAR(red.color.r, 0.8f, 0.01f);
  EXPECT_NEAR(red.color.g, 0.1f, 0.01f);
  EXPECT_NEAR(red.emission.r, 0.5f, 0.01f);
  EXPECT_FALSE(red.transparent);
  ASSERT_EQ(m.colors.size(), m.vertices.size());
  EXPECT_NEAR(m.colors[0].b, 0.5f, 0.02f) << "vertex colours as authored";
  const eng::Material& glass = *lamp->GetComponent<eng::MeshRenderer>()->material;
  EXPECT_EQ(glass.name, "glass");
  EXPECT_TRUE(glass.transparent);
  EXPECT_NEAR(glass.color.a, 0.4f, 0.01f);
}

TEST_F(ModelTest, ABoneTurnedByAPoseMovesOnlyTheVerticesBoundToIt) {
  eng::Model::Load(kFixture)->Instantiate(nullptr);
  auto* strip = GameObject::Find("strip")->GetComponent<eng::SkinnedMeshRenderer>();
  ASSERT_TRUE(strip && strip->mesh);
  ASSERT_EQ(strip->boneCount(), 2u);
  const eng::Mesh& m = *strip->mesh;
  // At rest the strip stands where it was authored: 2 m tall at x = -2.
  std::vector<Vector3> rest;
  // SkinnedVertex() follows the bones as they stand now, so the rest positions must be copied
  // before the bone is turned.
  for (size_t i = 0; i < m.vertices.size(); ++i) rest.push_back(strip->SkinnedVertex(i));
  for (const Vector3& p : rest) {
    EXPECT_NEAR(p.x, -2, 0.21f);
    EXPECT_TRUE(p.y > -1e-3f && p.y < 2.001f);
  }
  Vector3 lo = strip->boundsMin(), hi = strip->boundsMax();
  EXPECT_NEAR(hi.y, 2, 1e-3f);

  // The upper bone bends forward by 90 degrees at its joint, 1 m up.
  GameObject::Find("upper")->transform().SetLocalEulerAngles({90, 0, 0});
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const Vector3 now = strip->SkinnedVertex(i);
    // The joint height divides the two bones. A vertex right at the joint fits either branch,
    // since it does not move.
    if (rest[i].y < 1) {
      ExpectNear(now, rest[i], "a vertex of the lower bone");
    } else {
      // The turn about x carries +y onto +z: a top vertex at y = 2 has above = 1 and lands at (x,
      // 1, 1), which is why the posed bounds end at 1 in both y and z.
      const float above = rest[i].y - 1;  // its height over the joint becomes distance ahead
      ExpectNear(now, {rest[i].x, 1, above}, "a vertex of the upper bone");
    }
  }
  lo = strip->boundsMin();
  hi = strip->boundsMax();
  EXPECT_NEAR(hi.y, 1, 1e-3f) << "the bounds follow the pose";
  EXPECT_NEAR(hi.z, 1, 1e-3f);
}

TEST_F(ModelTest, MissingOrDamagedFilesLogOneLineAndBuildAPlaceholder) {
  std::ifstream in(kFixture, std::ios::binary);
  const std::vector<unsigned char> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A fixture that cannot be opened gives an empty vector and stops here; the damage done below
  // also needs at least 60 bytes.
  ASSERT_GT(good.size(), 200u);
  std::vector<unsigned char> cut(good.begin(), good.begin() + long(good.size() / 2));
  std::vector<unsigned char> noise(good.size(), 0x5a);
  std::vector<unsigned char> badJson = good;
  // The JSON text of a .glb starts at byte 20, after the 12-byte file header and the 8-byte chunk
  // header, so both headers stay intact and only the JSON is spoiled.
  for (size_t i = 20; i < 60; ++i) badJson[i] = '{';
  struct Case {
    const char* what;
    const std::vector<unsigned char>* bytes;  // null: a file that is not there
  } cases[] = {{"missing", nullptr}, {"cut in half", &cut}, {"noise", &noise}, {"damaged json", &badJson}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::log::StartCapture();
    std::shared_ptr<const eng::Model> model =
        c.bytes ? eng::Model::Parse("broken", c.bytes->data(), c.bytes->size())
                : eng::Model::Load(std::string(RENDER_TEST_DATA) + "/broken.glb");
    const auto lines = eng::log::Captured();
    // Capture ends before Instantiate(), so the count of one line covers the load alone.
    eng::log::StopCapture();
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("model broken"), std::string::npos) << lines[0];
    GameObject* stand = model->Instantiate(nullptr);
    ASSERT_TRUE(stand);
    // Load() names the model after its file without the extension, so the absent broken.glb gives
    // the same name as the bytes parsed as "broken".
    EXPECT_EQ(stand->name, "broken_placeholder");
    EXPECT_TRUE(stand->GetComponent<eng::MeshRenderer>()) << "something visible stands in";
  }
}

}  // namespace
