/*
 * Loads a font file into memory and answers metric and bitmap queries through stb_truetype. Get
 * keeps one shared font per style, while Load gives the caller a font of its own. Metrics are held
 * in font units and multiplied by Scale for the size asked.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "platform/core/log.h"

namespace eng {

struct Font::Info {
  stbtt_fontinfo stb;
};

// Defined here, where Info is complete, since unique_ptr needs the full type to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::unique_ptr<Font> f(new Font());
  f->path_ = path;
  f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  f->info_ = std::make_unique<Info>();
  // The stb info keeps a pointer into data_, so the bytes must stay unchanged in place for as long
  // as the font is used.
  if (f->data_.empty() || !stbtt_InitFont(&f->info_->stb, f->data_.data(), stbtt_GetFontOffsetForIndex(f->data_.data(), 0)))
    return nullptr;
  stbtt_GetFontVMetrics(&f->info_->stb, &f->ascent_, &f->descent_, &f->lineGap_);
  return f;
}

Font* Font::Get(FontStyle style) {
  static std::array<std::unique_ptr<Font>, 2> fonts;
  static std::array<bool, 2> tried{};
  size_t i = style == FontStyle::Bold ? 1 : 0;
  if (!tried[i]) {
    // Set before loading, so a missing font is searched for and logged once, and later calls
    // return null at once.
    tried[i] = true;
    const char* file = i ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                            "/usr/local/share/fonts/", "/usr/share/fonts/TTF/"}) {
      fonts[i] = Load(std::string(dir) + file);
      if (fonts[i]) break;
    }
    if (!fonts[i]) Log(std::string("ui: font not found: ") + file + " (install fonts-dejavu-core)");
  }
  return fonts[i].get();
}

int Font::GlyphIndex(uint32_t cp) const { return stbtt_FindGlyphIndex(&info_->stb, int(cp)); }

float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info_->stb, size); }
float Font::Ascent(float size) const { return ascent_ * Scale(size); }
float Font::Descent(float size) const { return descent_ * Scale(size); }
// Descent is negative, so subtracting it adds: 800, -200 and a gap of 50 make 1050 font units.
float Font::LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * Scale(size); }

float Font::Advance(int glyph, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info_->stb, glyph, &advance, &bearing);
  return advance * Scale(size);
}

float Font::Kerning(int a, int b, float size) const {
  return stbtt_GetGlyphKernAdvance(&info_->stb, a, b) * Scale(size);
}

void Font::Rasterize(int glyph, float pixelSize, GlyphBitmap& out) const {
  float s = Scale(pixelSize);
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&info_->stb, glyph, s, s, &x0, &y0, &x1, &y1);
  out.width = std::max(0, x1 - x0);
  out.height = std::max(0, y1 - y0);
  out.xoff = x0;
  out.yoff = y0;
  // Also wipes what a reused bitmap held before. A glyph without an outline, such as a space, ends
  // up with empty coverage and skips the drawing.
  out.coverage.assign(size_t(out.width) * out.height, 0);
  if (out.width && out.height)
    stbtt_MakeGlyphBitmap(&info_->stb, out.coverage.data(), out.width, out.height, out.width, s, s, glyph);
}

}  // namespace eng
