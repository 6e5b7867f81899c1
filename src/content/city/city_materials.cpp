/*
 * Builds one material per surface kind, plus a single material that carries them all as numbered
 * layers. The whole set is made when a material is first asked for, then shared by reference, so a
 * change to one shows wherever it is used. The surface's enum number ties everything together: it
 * indexes the array, the layer list and the per-vertex layer values written into meshes. A caller
 * asks whether a surface is layered, then marks its new vertices with that number.
 */
#include "content/city/city_materials.h"

#include <algorithm>

namespace city {

static_assert(size_t(Surface::Count) <= eng::Material::kMaxLayers, "every surface has a layer");

namespace {

using eng::Color;
using eng::Material;
using eng::TextureKind;

std::shared_ptr<Material> Make(Color c, TextureKind t = TextureKind::None, float scale = 1, float smooth = 0.2f) {
  auto m = Material::Make(c);
  m->texture = t;
  m->textureScale = scale;
  m->smoothness = smooth;
  return m;
}

// Each surface needs its own assignment here: an entry left out stays a null pointer, which
// Layered would then dereference.
std::array<std::shared_ptr<Material>, size_t(Surface::Count)> MakeAll() {
  std::array<std::shared_ptr<Material>, size_t(Surface::Count)> m;
  m[size_t(Surface::Asphalt)] = Make({0.32f, 0.32f, 0.34f, 1}, TextureKind::Asphalt, 0.25f);
  m[size_t(Surface::Sidewalk)] = Make({0.72f, 0.70f, 0.66f, 1}, TextureKind::Checker, 0.5f);
  m[size_t(Surface::Marking)] = Make({0.95f, 0.95f, 0.92f, 1});
  m[size_t(Surface::Lawn)] = Make({0.40f, 0.62f, 0.30f, 1}, TextureKind::Grass, 0.2f);
  m[size_t(Surface::Paving)] = Make({0.78f, 0.74f, 0.68f, 1}, TextureKind::Brick, 0.5f);
  m[size_t(Surface::Sand)] = Make({0.93f, 0.86f, 0.66f, 1}, TextureKind::Sand, 0.1f);
  auto water = Make({0.18f, 0.45f, 0.62f, 0.85f}, TextureKind::Water, 0.02f, 0.8f);
  water->transparent = true;
  m[size_t(Surface::Water)] = water;
  m[size_t(Surface::Facade)] = Make({1, 1, 1, 1}, TextureKind::Shutters, 1.0f, 0.3f);
  m[size_t(Surface::TownFacade)] = Make({1, 1, 1, 1}, TextureKind::TallWindows, 1.0f, 0.3f);
  m[size_t(Surface::GlassFacade)] = Make({1, 1, 1, 1}, TextureKind::CurtainWall, 1.0f, 0.8f);
  m[size_t(Surface::ShopFront)] = Make({0.95f, 0.93f, 0.9f, 1}, TextureKind::ShopFront, 1.0f, 0.5f);
  m[size_t(Surface::Awning)] = Make({1, 1, 1, 1}, TextureKind::None, 1.0f, 0.1f);
  m[size_t(Surface::BrickFacade)] = Make({1, 1, 1, 1}, TextureKind::Windows, 1.0f, 0.15f);
  m[size_t(Surface::Roof)] = Make({1, 1, 1, 1}, TextureKind::Noise, 0.1f);
  m[size_t(Surface::Metal)] = Make({0.25f, 0.27f, 0.30f, 1}, TextureKind::None, 1, 0.6f);
  auto glow = Make({1.0f, 0.95f, 0.8f, 1});
  glow->emission = {0.9f, 0.85f, 0.6f, 1};
  m[size_t(Surface::LampGlow)] = glow;
  m[size_t(Surface::Wood)] = Make({0.55f, 0.38f, 0.22f, 1}, TextureKind::Stripes, 2.0f);
  m[size_t(Surface::Foliage)] = Make({0.25f, 0.50f, 0.22f, 1}, TextureKind::Noise, 0.5f);
  m[size_t(Surface::Bark)] = Make({0.40f, 0.30f, 0.20f, 1});
  m[size_t(Surface::Stone)] = Make({0.80f, 0.78f, 0.74f, 1}, TextureKind::Noise, 0.5f);
  auto fw = Make({0.45f, 0.70f, 0.90f, 0.8f}, TextureKind::Water, 0.2f, 0.9f);
  fw->transparent = true;
  m[size_t(Surface::FountainWater)] = fw;
  m[size_t(Surface::Floor)] = Make({0.62f, 0.48f, 0.34f, 1}, TextureKind::Stripes, 1.0f, 0.4f);
  m[size_t(Surface::Wall)] = Make({0.90f, 0.88f, 0.82f, 1});
  m[size_t(Surface::Plain)] = Make({1, 1, 1, 1}, TextureKind::None, 1, 0.3f);
  return m;
}

}  // namespace

// s must be a real surface; Count is one past the end of the array.
const std::shared_ptr<Material>& MaterialFor(Surface s) {
  static const auto all = MakeAll();
  return all[size_t(s)];
}

const std::shared_ptr<Material>& LayeredMaterial() {
  static const auto layered = [] {
    auto m = Material::Make({1, 1, 1, 1});
    m->name = "city_layers";
    // Transparent surfaces get a layer too, though they are batched apart, because skipping one
    // would shift every later layer off its surface's number.
    for (size_t i = 0; i < size_t(Surface::Count); ++i) m->layers.push_back(MaterialFor(Surface(i)));
    return m;
  }();
  return layered;
}

bool Layered(Surface s) { return !MaterialFor(s)->transparent; }

void PutOnLayer(eng::Mesh& m, size_t first, Surface s) {
  // Vertices just added have no layer value yet, so the list is grown to match them. If earlier
  // ones lacked values too, they get 0, the first surface.
  m.layers.resize(m.vertices.size(), 0.0f);
  std::fill(m.layers.begin() + std::ptrdiff_t(first), m.layers.end(), float(s));
}

}  // namespace city
