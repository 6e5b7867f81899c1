/*
 * Packs glyph bitmaps into one texture in horizontal shelves and remembers each rectangle by font,
 * pixel size and glyph index. Get rasterises a missing glyph into scratch_, asks Place for room
 * and, when that fails, grows the texture or, at the size limit, clears it before one more try.
 * Either way relayout_ is set, because UVs worked out earlier no longer match.
 */
#include "platform/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/log.h"

namespace eng {
namespace {
constexpr int kStartSize = 1024, kMaxSize = 4096, kPad = 1;
}

GlyphAtlas& GlyphAtlas::Instance() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() : UITexture(kStartSize, kStartSize) { Reset(kStartSize); }

void GlyphAtlas::Reset(int size) {
  Resize(size, size);
  glyphs_.clear();
  // White block at the corner; plain fills sample its centre texel.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) std::memset(pixel(x, y), 255, 4);
  shelfX_ = 4;
  shelfY_ = 0;
  shelfH_ = 4;
}

bool GlyphAtlas::TakeRelayout() {
  bool r = relayout_;
  relayout_ = false;
  return r;
}

// Fills a shelf from left to right, then opens another above its tallest entry. At width 1024, a
// request 30 wide with shelfX_ at 1000 lands at x 0 of the next shelf.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (shelfX_ + w > width()) {
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h > height() || w > width()) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

// Doubles the height and width, keeping every glyph where it is.
void GlyphAtlas::Grow() {
  int old = width();
  // Copied out first because the row stride doubles with the width, so old rows must be written
  // back one by one.
  std::vector<uint8_t> keep = pixels();
  Resize(old * 2, old * 2);
  for (int y = 0; y < old; ++y) std::memcpy(pixel(0, y), &keep[size_t(y) * old * 4], size_t(old) * 4);
  // Shelves go on across the new width from the old top.
  shelfY_ += shelfH_;
  shelfX_ = 0;
  shelfH_ = 0;
  relayout_ = true;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, int glyph, int px) {
  uint64_t fontKey = std::hash<std::string>{}(font.path()) & 0xFFFF;
  uint64_t key = fontKey << 48 | uint64_t(uint32_t(px) & 0xFFFF) << 32 | uint32_t(glyph);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  font.Rasterize(glyph, float(px), scratch_);
  AtlasGlyph g;
  g.width = scratch_.width;
  g.height = scratch_.height;
  g.xoff = scratch_.xoff;
  g.yoff = scratch_.yoff;
  if (g.width > 0 && !Place(g.width + kPad, g.height + kPad, g.x, g.y)) {
    if (width() < kMaxSize) {
      Grow();
    } else {
      Log("ui: glyph atlas full, starting it again");
      Reset(width());
      relayout_ = true;
    }
    // A glyph that still finds no room is cached with zero size and draws nothing.
    if (!Place(g.width + kPad, g.height + kPad, g.x, g.y)) g.width = g.height = 0;
  }
  // Bitmap rows run top down; the atlas runs bottom up.
  for (int r = 0; r < g.height; ++r)
    for (int c = 0; c < g.width; ++c) {
      uint8_t* p = pixel(g.x + c, g.y + g.height - 1 - r);
      p[0] = p[1] = p[2] = 255;
      p[3] = scratch_.coverage[size_t(r) * g.width + c];
    }
  if (g.width > 0) MarkChanged();
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace eng
