#pragma once
// Lays UTF-8 text out in a rectangle: line breaks at "\n", word wrapping,
// alignment, and best fit (the largest size between two bounds that fits).
// Positions are in the rectangle's units with y up; each glyph has its pen
// position on the baseline.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;          // else lines run past the rectangle
  float lineSpacing = 1.0f;  // multiple of the font's line height
  bool bestFit = false;
  float minSize = 10, maxSize = 72;
  bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
  uint32_t codepoint;
  int glyph;     // index in the font; 0 for a character the font lacks
  Vector2 pen;   // baseline position
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs;  // visible characters only (no spaces or breaks)
  float fontSize = 0;             // size used (differs from the setting under best fit)
  int lineCount = 0;
  Vector2 extent{0, 0};           // width of the widest line, height of all lines
  int missingGlyphs = 0;          // characters the font has no glyph for
};

// Decodes UTF-8; malformed bytes, overlong forms, surrogates and values past
// U+10FFFF become U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);
void AppendUtf8(uint32_t codepoint, std::string& out);

// Lays `text` out in `rect`; reuses the result's storage.
void LayoutText(const Font& font, std::string_view text, const TextSettings& settings, const Rect& rect,
                TextLayoutResult& out);

}  // namespace eng
