// Mesh primitives and static batching.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh.h"

using eng::Mesh;
using eng::Vector3;

namespace {

// Checks the mesh primitives from a table of cases, then the plane, the cached bounds and batching
// on their own. Each case carries a factory, so its mesh is built inside the test, next to the
// bounds it must report. Primitives and batched copies are judged the same way: the cross product
// of a triangle's edges must point away from the centre of its convex shape and agree with the
// stored vertex normal.
struct PrimitiveCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vector3 expectedMin, expectedMax;
};

// Centre of the mesh's bounds: for these convex shapes every face looks away from it.
Vector3 Centre(const Mesh& m) { return (m.boundsMin() + m.boundsMax()) * 0.5f; }

}  // namespace

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, WellFormedAndFacingOutward) {
  const auto& c = GetParam();
  const auto m = c.make();
  ASSERT_FALSE(m->vertices.empty());
  ASSERT_EQ(m->triangles.size() % 3, 0u);
  EXPECT_EQ(m->normals.size(), m->vertices.size());
  EXPECT_EQ(m->uv.size(), m->vertices.size());
  for (const auto& n : m->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
  // Fatal, because the loop below indexes vertices with these values and a bad one would read past
  // the end.
  for (uint32_t i : m->triangles) ASSERT_LT(i, m->vertices.size());

  const Vector3 centre = Centre(*m);
  int faces = 0;
  for (size_t i = 0; i < m->triangles.size(); i += 3) {
    const Vector3 a = m->vertices[m->triangles[i]], b = m->vertices[m->triangles[i + 1]],
                  c3 = m->vertices[m->triangles[i + 2]];
    const Vector3 n = glm::cross(b - a, c3 - a);
    if (glm::length(n) < 1e-6f) continue;  // pole or apex slivers
    ++faces;
    EXPECT_GT(glm::dot(n, (a + b + c3) / 3.0f - centre), -1e-5f) << "triangle " << i / 3 << " faces inward";
    EXPECT_GT(glm::dot(n, m->normals[m->triangles[i]]), 0) << "winding disagrees with the normal";
  }
  // If every triangle were a sliver, the loop would skip all its checks and pass; this catches
  // that.
  EXPECT_GT(faces, 0);
  EXPECT_NEAR(glm::length(m->boundsMin() - c.expectedMin), 0, 1e-3f);
  EXPECT_NEAR(glm::length(m->boundsMax() - c.expectedMax), 0, 1e-3f);
}

// The bounds pin down what the arguments mean: Capsule(0.5, 3) spans y from -1.5 to 1.5, so 3 is
// the full height with both caps, and Cone stands on y = 0 while the others are centred on the
// origin.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"Box", [] { return Mesh::Box({2, 4, 6}); }, {-1, -2, -3}, {1, 2, 3}},
        PrimitiveCase{"Cylinder", [] { return Mesh::Cylinder(1, 2, 16); }, {-1, -1, -1}, {1, 1, 1}},
        PrimitiveCase{"Capsule", [] { return Mesh::Capsule(0.5f, 3, 16); }, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        PrimitiveCase{"Sphere", [] { return Mesh::Sphere(2, 16); }, {-2, -2, -2}, {2, 2, 2}},
        PrimitiveCase{"Cone", [] { return Mesh::Cone(1, 3, 16); }, {-1, 0, -1}, {1, 3, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, PlaneFacesUpAndBoundsFollowChanges) {
  const auto p = Mesh::Plane(4, 2);
  const Vector3 n = glm::cross(p->vertices[p->triangles[1]] - p->vertices[p->triangles[0]],
                               p->vertices[p->triangles[2]] - p->vertices[p->triangles[0]]);
  EXPECT_GT(n.y, 0);
  // Width 4 is centred on the origin, hence 2. By this read at the latest the bounds are cached,
  // before vertex 0 is edited.
  EXPECT_FLOAT_EQ(p->boundsMax().x, 2);
  p->vertices[0].y = 5;
  EXPECT_FLOAT_EQ(p->boundsMax().y, 0) << "bounds are cached until MarkChanged";
  p->MarkChanged();
  EXPECT_FLOAT_EQ(p->boundsMax().y, 5);
}

TEST(MeshTest, AppendTransformsTintsAndKeepsWinding) {
  const auto box = Mesh::Box();
  Mesh batch;
  batch.Append(*box, glm::translate(eng::Matrix4(1.0f), Vector3{10, 0, 0}), {1, 0, 0, 1});
  // A mirrored copy must still face outward.
  batch.Append(*box, glm::scale(glm::translate(eng::Matrix4(1.0f), Vector3{-10, 0, 0}), Vector3{-2, 1, 1}));
  ASSERT_EQ(batch.vertices.size(), box->vertices.size() * 2);
  ASSERT_EQ(batch.triangles.size(), box->triangles.size() * 2);
  ASSERT_EQ(batch.colors.size(), batch.vertices.size());
  ASSERT_EQ(batch.normals.size(), batch.vertices.size());
  EXPECT_EQ(batch.colors.front(), (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(batch.colors.back(), (eng::Color{1, 1, 1, 1}));
  // The mirrored unit box reaches -10 - 0.5 * 2 = -11; the unscaled one ends at 10 + 0.5.
  EXPECT_NEAR(batch.boundsMin().x, -11, 1e-5f);
  EXPECT_NEAR(batch.boundsMax().x, 10.5f, 1e-5f);

  // Triangles lie in the order of the Append calls, so half 1 is the mirrored copy. Its negative x
  // scale reverses the winding, and Append has to turn the triangles back for the cross product to
  // point outward.
  for (size_t half = 0; half < 2; ++half) {
    const Vector3 centre{half == 0 ? 10.0f : -10.0f, 0, 0};
    const size_t first = half * box->triangles.size();
    for (size_t i = first; i < first + box->triangles.size(); i += 3) {
      const Vector3 a = batch.vertices[batch.triangles[i]], b = batch.vertices[batch.triangles[i + 1]],
                    c = batch.vertices[batch.triangles[i + 2]];
      const Vector3 n = glm::cross(b - a, c - a);
      EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0) << "copy " << half << " triangle " << i;
      EXPECT_GT(glm::dot(n, batch.normals[batch.triangles[i]]), 0);
      EXPECT_NEAR(glm::length(batch.normals[batch.triangles[i]]), 1, 1e-5f);
    }
  }
}
