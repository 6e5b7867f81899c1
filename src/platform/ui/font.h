#pragma once
// TrueType fonts from the system (DejaVu Sans, which covers Latin and
// Cyrillic), read with stb_truetype. Metrics work headless; glyph bitmaps are
// rasterised only for drawing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class FontStyle { Normal, Bold };

struct GlyphBitmap {
  int width = 0, height = 0;
  int xoff = 0, yoff = 0;  // top-left corner from the pen position, pixels, y down
  std::vector<uint8_t> coverage;
};

class Font {
 public:
  // The shared font of a style; null (and a log line) if no file is found.
  static Font* Get(FontStyle style);
  // Loads a font file; null if it cannot be read or parsed.
  static std::unique_ptr<Font> Load(const std::string& path);
  ~Font();

  const std::string& path() const { return path_; }
  bool HasGlyph(uint32_t codepoint) const { return GlyphIndex(codepoint) != 0; }
  int GlyphIndex(uint32_t codepoint) const;

  // Metrics for a font size (em height) in any unit.
  float Ascent(float size) const;
  float Descent(float size) const;  // negative
  float LineHeight(float size) const;
  float Advance(int glyph, float size) const;
  float Kerning(int glyphA, int glyphB, float size) const;

  // Rasterises a glyph at a pixel size.
  void Rasterize(int glyph, float pixelSize, GlyphBitmap& out) const;

 private:
  Font() = default;
  float Scale(float size) const;
  std::string path_;
  std::vector<uint8_t> data_;
  struct Info;
  std::unique_ptr<Info> info_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace eng
