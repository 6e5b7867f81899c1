#pragma once
// A coloured rectangle or sprite, drawn whole, nine-sliced, or partly filled
// (progress bars, radial timers).
#include <memory>

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;  // null: a plain colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;   // 0..1
  bool fillClockwise = true;  // radial fills start at the top
  bool fillFromEnd = false;   // horizontal/vertical fills grow from the right/top
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1.0f;  // sliced borders: sprite pixels per canvas unit

  // Shorthand: sprite from the library, and sliced when it has a border.
  void SetSprite(std::shared_ptr<Sprite> s);

  void Build(DrawList& out, const Placement& where) override;
};

// Shows an outside GL texture (a camera's render texture for the maps).
class RawImage : public Graphic {
 public:
  uint32_t glTexture = 0;  // nothing drawn while 0
  Rect uvRect{0, 0, 1, 1};
  void Build(DrawList& out, const Placement& where) override;

 private:
  UITexture external_{0, 0};
};

}  // namespace eng
