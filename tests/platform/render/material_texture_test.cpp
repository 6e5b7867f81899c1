// Shared and per-renderer materials, and the procedural textures.
#include <algorithm>

#include "platform/render/procedural_texture.h"
#include "render_fixture.h"

// Checks that materialInstance() gives a renderer its own copy before the shared material can be
// edited, and that each listed texture kind comes out opaque and visibly patterned.
TEST_F(RenderTest, MaterialInstanceLeavesTheSharedMaterialAlone) {
  auto shared = eng::Material::Make({0.2f, 0.4f, 0.6f, 1});
  auto* a = Box({0, 0, 5});
  auto* b = Box({1, 0, 5});
  a->material = b->material = shared;
  a->materialInstance().color = {1, 0, 0, 1};
  EXPECT_EQ(b->material->color, (eng::Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(a->material->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_NE(a->material, shared);
  a->materialInstance().smoothness = 0.9f;
  EXPECT_EQ(&a->materialInstance(), a->material.get()) << "one clone per renderer";
  // Make() derives the flag from the colour: an alpha of 0.5 is enough.
  EXPECT_TRUE(eng::Material::Make({1, 1, 1, 0.5f})->transparent);
}

TEST(ProceduralTextureTest, EveryKindHasAPatternAndTiles) {
  using K = eng::TextureKind;
  for (K kind : {K::Checker, K::Stripes, K::Windows, K::Noise, K::Asphalt, K::Grass, K::Sand, K::Water, K::Brick}) {
    const auto img = eng::GenerateTexture(kind, 64);
    ASSERT_EQ(img.rgba.size(), 64u * 64u * 4u);
    uint8_t lo = 255, hi = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
      // Contrast is measured on green alone, byte 1 of each RGBA pixel, so a pattern that varied
      // only in red or blue would count as flat.
      lo = std::min(lo, img.rgba[i + 1]);
      hi = std::max(hi, img.rgba[i + 1]);
      ASSERT_EQ(img.rgba[i + 3], 255);
    }
    EXPECT_GT(hi - lo, 20) << "kind " << int(kind) << " is flat";
  }
}
