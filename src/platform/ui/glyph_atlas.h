#pragma once
// One texture holding every glyph drawn so far, rasterised at the pixel size
// it is shown at, plus a white block for plain fills (so panels and text
// share one batch). It grows when full; the UI system rebuilds a frame
// whose glyphs made it grow.
#include <cstdint>
#include <unordered_map>

#include "platform/core/math/math.h"
#include "platform/ui/font.h"
#include "platform/ui/ui_texture.h"

namespace eng {

struct AtlasGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // in the atlas, pixels, y up
  int xoff = 0, yoff = 0;                    // bitmap corner from the pen (y down)
};

class GlyphAtlas : public UITexture {
 public:
  static GlyphAtlas& Instance();

  // The glyph at a whole pixel size, rasterised on first use.
  const AtlasGlyph& Get(const Font& font, int glyph, int pixelSize);
  Vector2 whiteUV() const { return {1.5f / width(), 1.5f / height()}; }
  Vector2 UV(float x, float y) const { return {x / width(), y / height()}; }

  // True once since the last call if the atlas grew or was cleared.
  bool TakeRelayout();
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  GlyphAtlas();
  bool Place(int w, int h, int& x, int& y);
  void Grow();
  void Reset(int size);

  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  bool relayout_ = false;
  GlyphBitmap scratch_;
};

}  // namespace eng
