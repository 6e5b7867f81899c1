#pragma once
// Procedural sprites and icons, drawn on the CPU once with smooth edges.
// A sprite may carry a border for nine-slice drawing (panels, buttons keep
// round corners at any size). Images tint the white-and-alpha pixels.
#include <memory>
#include <string_view>

#include "platform/ui/geometry.h"
#include "platform/ui/ui_texture.h"

namespace eng {

class Sprite : public UITexture {
 public:
  Sprite(int width, int height) : UITexture(width, height) {}
  // Nine-slice border in pixels (left, bottom, right, top); 0 = not sliced.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  bool hasBorder() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }

  // Shapes, white with coverage in alpha (pixel sizes).
  static std::shared_ptr<Sprite> RoundedRect(int cornerRadius);  // sliced
  static std::shared_ptr<Sprite> Circle(int size);
  static std::shared_ptr<Sprite> Ring(int size, float thickness);  // thickness as a fraction of the radius
  static std::shared_ptr<Sprite> Arrow(int size);                  // points right
  static std::shared_ptr<Sprite> Gear(int size, int teeth);
  static std::shared_ptr<Sprite> Coin(int size);                   // gold, shaded, with a rim
  static std::shared_ptr<Sprite> Star(int size);
  static std::shared_ptr<Sprite> Flame(int size);                  // a teardrop flame, tip up
  static std::shared_ptr<Sprite> Needle(int width, int height);    // tapered, base at the bottom
  static std::shared_ptr<Sprite> Gradient(int height);             // alpha from 1 at the top to 0
};

// Shared sprites by name, made on first use: "rounded", "rounded_small",
// "circle", "ring", "arrow", "gear", "coin", "star", "flame", "needle", "gradient".
// Unknown names give null.
namespace SpriteLibrary {
std::shared_ptr<Sprite> Get(std::string_view name);
}

}  // namespace eng
