// The static batcher folds a sector's opaque surfaces into one mesh in the
// layered material, every vertex on its own surface's layer with its own
// tint and uvs; transparent surfaces keep batches of their own.
#include "content/city/static_batcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/core_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderers.h"

namespace city {
namespace {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

class StaticBatcherTest : public CoreTest {};

TEST_F(StaticBatcherTest, EachSectorDrawsItsOpaqueSurfacesInOneLayeredBatch) {
  // Shapes by the box they fill (no two touch), in two sectors, textured
  // and plain, glowing, placed meshes and boxes mixed, and the sea.
  struct Shape {
    Surface surface;
    Vector3 min, max;
    Color tint;
  };
  const Shape shapes[] = {
      {Surface::Asphalt, {0, -0.5f, 0}, {40, 0, 8}, {}},
      {Surface::Facade, {10, 0, 20}, {30, 12, 36}, {0.9f, 0.8f, 0.7f, 1}},
      {Surface::Metal, {4.5f, 0.1f, 4.5f}, {5.5f, 6, 5.5f}, {}},
      {Surface::LampGlow, {4.5f, 6.1f, 4.5f}, {5.5f, 6.3f, 5.5f}, {}},
      {Surface::Roof, {10, 12.1f, 20}, {30, 12.5f, 36}, {0.5f, 0.2f, 0.2f, 1}},
      {Surface::Lawn, {310, -0.5f, 10}, {330, 0, 30}, {0.85f, 1.05f, 0.85f, 1}},  // the next sector east
  };
  StaticBatcher b;
  const auto cube = eng::Mesh::Box({1, 1, 1});
  for (const Shape& s : shapes) {
    if (s.surface == Surface::Metal || s.surface == Surface::LampGlow) {
      const Vector3 size = s.max - s.min;
      b.Add(s.surface, *cube, glm::scale(glm::translate(eng::Matrix4(1.0f), (s.min + s.max) * 0.5f), size), s.tint);
    } else {
      b.AddBox(s.surface, s.min, s.max, s.tint, {4, 4});
    }
  }
  b.AddQuad(Surface::Water, 0, 40, 200, 100, -0.2f);
  auto* root = eng::GameObject::Create("root");
  EXPECT_EQ(b.Flush(&root->transform()), 3) << "two sectors of opaque surfaces and the sea";

  std::vector<eng::MeshRenderer*> layered;
  for (auto* r : root->GetComponentsInChildren<eng::MeshRenderer>()) {
    if (r->material == LayeredMaterial()) {
      layered.push_back(r);
      EXPECT_TRUE(r->castShadows);
    } else {
      EXPECT_EQ(r->material, MaterialFor(Surface::Water));
      EXPECT_FALSE(r->castShadows);
      EXPECT_TRUE(r->mesh->layers.empty());
    }
  }
  ASSERT_EQ(layered.size(), 2u);

  // Every vertex carries the surface, tint and uvs of the shape it belongs to.
  std::map<int, int> seen;
  for (const eng::MeshRenderer* r : layered) {
    const eng::Mesh& m = *r->mesh;
    ASSERT_EQ(m.layers.size(), m.vertices.size());
    ASSERT_EQ(m.colors.size(), m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      const Vector3 v = m.vertices[i];
      const Shape* owner = nullptr;
      for (const Shape& s : shapes)
        if (glm::all(glm::greaterThanEqual(v, s.min - 1e-3f)) && glm::all(glm::lessThanEqual(v, s.max + 1e-3f)))
          owner = &s;
      ASSERT_TRUE(owner) << "a vertex of no shape at " << v.x << "," << v.y << "," << v.z;
      SCOPED_TRACE(std::to_string(int(owner->surface)) + " at " + std::to_string(v.x) + "," + std::to_string(v.y));
      EXPECT_EQ(m.layers[i], float(owner->surface));
      EXPECT_EQ(m.colors[i], owner->tint) << "the tint as given: the layer brings the surface's colour";
      ++seen[int(owner->surface)];
    }
  }
  // The facade's faces tile every 4 m: its 20 m side runs to 5.
  float most = 0;
  for (const eng::MeshRenderer* r : layered)
    for (size_t i = 0; i < r->mesh->vertices.size(); ++i)
      if (r->mesh->layers[i] == float(Surface::Facade)) most = std::max(most, r->mesh->uv[i].x);
  EXPECT_FLOAT_EQ(most, 5.0f);
  for (const Shape& s : shapes) EXPECT_GE(seen[int(s.surface)], 8) << int(s.surface);

  // Each layer is the surface's own material: its texture, scale, colour,
  // smoothness and glow draw as they would alone.
  const auto& layers = LayeredMaterial()->layers;
  ASSERT_EQ(layers.size(), size_t(Surface::Count));
  for (size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(layers[i], MaterialFor(Surface(i))) << i;
  EXPECT_LE(layers.size(), eng::Material::kMaxLayers);
}

TEST_F(StaticBatcherTest, ShapesSetNotToCastAreLeftOutOfTheBatchesShadowMesh) {
  // A sector with ground between two buildings, and one with ground only.
  StaticBatcher b;
  b.AddBox(Surface::Facade, {0, 0, 0}, {10, 20, 10});
  b.SetCastsShadows(false);
  b.AddBox(Surface::Asphalt, {-50, -0.5f, -50}, {50, 0, 50});
  b.AddQuad(Surface::Marking, 0, 12, 4, 13, 0.015f);
  b.SetCastsShadows(true);
  b.AddQuad(Surface::Roof, 20, 20, 30, 30, 15);
  b.SetCastsShadows(false);
  b.AddBox(Surface::Lawn, {310, -0.5f, 10}, {330, 0, 30});
  auto* root = eng::GameObject::Create("root");
  ASSERT_EQ(b.Flush(&root->transform()), 2);

  const auto renderers = root->GetComponentsInChildren<eng::MeshRenderer>();
  const auto near = std::find_if(renderers.begin(), renderers.end(),
                                 [](auto* r) { return r->mesh->vertices[0].x < 300; });
  ASSERT_NE(near, renderers.end());
  const eng::MeshRenderer& town = **near;
  EXPECT_EQ(town.mesh->triangleCount(), (5 + 5 + 1 + 1) * 2u) << "everything is still drawn (boxes have no bottom)";
  ASSERT_TRUE(town.castShadows);
  ASSERT_TRUE(town.shadowMesh);
  const eng::Mesh& casters = *town.shadowMesh;
  EXPECT_EQ(casters.triangleCount(), (5 + 1) * 2u) << "the building and the roof";
  EXPECT_EQ(casters.vertices.size(), (5 + 1) * 4u) << "only the vertices the casting triangles use";
  for (uint32_t t : casters.triangles) {
    ASSERT_LT(t, casters.vertices.size());
    const Vector3 v = casters.vertices[t];
    EXPECT_TRUE(v.y > 0 || (v.x >= 0 && v.x <= 10 && v.z >= 0 && v.z <= 10))
        << "a ground vertex at " << v.x << "," << v.y << "," << v.z;
  }
  for (auto* r : renderers)
    if (r != &town) {
      EXPECT_FALSE(r->castShadows) << "a sector of ground only casts nothing";
    }
}

}  // namespace
}  // namespace city
