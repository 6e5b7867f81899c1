#pragma once
// Surface look: a colour (alpha used when transparent), emission, an
// optional procedural texture and a few shading switches.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/color.h"

namespace eng {

// Procedural textures generated on the CPU at first use.
enum class TextureKind {
  None, Checker, Stripes, Windows, Noise, Asphalt, Grass, Sand, Water, Brick,
  Shutters, TallWindows, CurtainWall, ShopFront  // facades of the building kinds
};
inline constexpr int kTextureKinds = int(TextureKind::ShopFront) + 1;  // the last kind above, plus one

class Material {
 public:
  std::string name;  // from a model file, for finding its materials
  Color color;
  Color emission{0, 0, 0, 1};
  TextureKind texture = TextureKind::None;
  float textureScale = 1;     // texture repeats per uv unit
  bool transparent = false;   // alpha blended, drawn back to front after opaque
  float smoothness = 0.3f;    // 0 matte .. 1 glossy highlight
  bool unlit = false;         // colour as is, no lighting or shadows
  int renderQueue = 0;        // among transparent materials: higher draws later
  // A layered material draws many opaque surfaces in one call: each vertex
  // names one of these (Mesh::layers) and takes its colour, emission,
  // texture, texture scale and smoothness (their other switches are not
  // used). Empty for an ordinary material.
  std::vector<std::shared_ptr<const Material>> layers;
  static constexpr size_t kMaxLayers = 32;

  static std::shared_ptr<Material> Make(Color c);
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace eng
