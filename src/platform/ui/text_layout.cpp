/*
 * Decodes UTF-8, breaks it into lines and places each glyph in a rectangle. LayoutText fills the
 * scratch with code points and glyph indices once; LayoutAt can then run several times on them at
 * different sizes for best fit. In LayoutAt, BreakLines picks the breaks and EmitLine stores
 * glyphs with x from the line's start and y 0, and a last pass moves them to their aligned place.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

namespace eng {
namespace {

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == '\r' || cp == 0xA0; }

struct Line {
  // Index into the result's glyphs, not the code points; a line ends where the next one begins.
  size_t firstGlyph;
  float width;
};

// Scratch kept between calls so layouts allocate only while growing.
struct Scratch {
  std::vector<uint32_t> codepoints;
  std::vector<int> glyphs;
  std::vector<Line> lines;
};
// One instance serves all layouts, so the helpers read whatever LayoutText decoded last.
Scratch& S() {
  static Scratch s;
  return s;
}

float Measure(const Font& font, size_t from, size_t to, float size) {
  const Scratch& s = S();
  float x = 0;
  for (size_t i = from; i < to; ++i) {
    if (i > from) x += font.Kerning(s.glyphs[i - 1], s.glyphs[i], size);
    x += font.Advance(s.glyphs[i], size);
  }
  return x;
}

void EmitLine(const Font& font, size_t from, size_t to, float size, TextLayoutResult& out) {
  Scratch& s = S();
  while (to > from && IsSpace(s.codepoints[to - 1])) --to;
  // Trailing spaces are already dropped here, so they don't push centred or right-aligned text
  // aside. An empty line is still recorded and takes up its height.
  Line line{out.glyphs.size(), 0};
  float x = 0;
  for (size_t i = from; i < to; ++i) {
    if (i > from) x += font.Kerning(s.glyphs[i - 1], s.glyphs[i], size);
    uint32_t cp = s.codepoints[i];
    // Spaces move the pen but store no glyph.
    if (!IsSpace(cp)) {
      out.glyphs.push_back({cp, s.glyphs[i], {x, 0}});
      if (s.glyphs[i] == 0) ++out.missingGlyphs;
    }
    x += font.Advance(s.glyphs[i], size);
  }
  line.width = x;
  s.lines.push_back(line);
}

// Greedy word wrap; a word longer than the line breaks between characters.
void BreakLines(const Font& font, float size, float maxWidth, TextLayoutResult& out) {
  const Scratch& s = S();
  size_t n = s.codepoints.size(), start = 0;
  // Runs one step past the end to flush the last line, so empty text gives one line and "ab\n"
  // gives two.
  for (size_t i = 0; i <= n; ++i) {
    if (i == n || s.codepoints[i] == '\n') {
      EmitLine(font, start, i, size, out);
      start = i + 1;
      continue;
    }
    // A space never forces a break, since it is trimmed at the line's end. Skipping i == start
    // puts at least one character on each line, without which a very narrow rectangle would loop
    // forever.
    if (maxWidth <= 0 || IsSpace(s.codepoints[i]) || i == start) continue;
    if (Measure(font, start, i + 1, size) <= maxWidth) continue;
    size_t brk = i;
    // Looks back for the last space; brk stays at i when there is none. If "one two" overflows at
    // its last letter, i is 6 and brk becomes 3, so "one" is emitted and the next line starts at
    // 4.
    for (size_t j = i; j > start; --j)
      if (IsSpace(s.codepoints[j - 1])) {
        brk = j - 1;
        break;
      }
    if (brk != i) {  // break at the last space
      EmitLine(font, start, brk, size, out);
      start = brk + 1;
    } else {
      EmitLine(font, start, i, size, out);
      start = i;
    }
    while (start < n && s.codepoints[start] == ' ') ++start;
    i = start - 1;  // the loop's ++ lands on the new line's first character
  }
}

void LayoutAt(const Font& font, float size, const TextSettings& st, const Rect& rect, TextLayoutResult& out) {
  Scratch& s = S();
  out.glyphs.clear();
  out.missingGlyphs = 0;
  out.fontSize = size;
  s.lines.clear();
  BreakLines(font, size, st.wrap ? rect.width : 0.0f, out);

  float lineHeight = font.LineHeight(size) * st.lineSpacing;
  int lines = int(s.lines.size());
  out.lineCount = lines;
  float height = lines * lineHeight;
  float widest = 0;
  for (const Line& l : s.lines) widest = std::max(widest, l.width);
  out.extent = {widest, height};

  // Relies on the order of TextAnchor, three to a row: MiddleRight is 5, so row 1 and col 2.
  int row = int(st.alignment) / 3, col = int(st.alignment) % 3;
  // The top edge of the text block, with y up. In a rectangle from 0 to 100, a block 40 high set
  // in the middle starts at 70.
  float top = row == 0 ? rect.y + rect.height
            : row == 1 ? rect.y + (rect.height + height) * 0.5f
                       : rect.y + height;
  for (int li = 0; li < lines; ++li) {
    const Line& l = s.lines[li];
    size_t end = li + 1 < lines ? s.lines[li + 1].firstGlyph : out.glyphs.size();
    float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - l.width) * 0.5f : rect.x + rect.width - l.width;
    // Extra line spacing is split above and below: a line height of 40 at spacing 1.5 gives 60,
    // with 10 on each side.
    float baseline = top - li * lineHeight - (lineHeight - font.LineHeight(size)) * 0.5f - font.Ascent(size);
    for (size_t g = l.firstGlyph; g < end; ++g) out.glyphs[g].pen += Vector2(x, baseline);
  }
}

bool Fits(const TextLayoutResult& r, const Rect& rect) {
  // The slack keeps float rounding from rejecting text that fills the rectangle exactly.
  return r.extent.x <= rect.width + 0.01f && r.extent.y <= rect.height + 0.01f;
}

}  // namespace

void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out) {
  out.clear();
  size_t i = 0, n = text.size();
  while (i < n) {
    auto byte = [&](size_t k) { return uint8_t(text[k]); };
    uint8_t b = byte(i);
    // The lead byte's top bits give the length; 0 marks a byte that cannot start a sequence.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    uint32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    bool ok = len > 0 && i + len <= n;
    for (int k = 1; ok && k < len; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) ok = false;
      cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text:
    // the whole sequence becomes one replacement character.
    static constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = ok && cp >= kSmallest[len] && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
    out.push_back(valid ? cp : 0xFFFD);
    // After a malformed sequence only one byte is skipped, so the next is read afresh: 0xE2
    // followed by "A" gives U+FFFD and then "A".
    i += ok ? len : 1;
  }
}

void AppendUtf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    // For example, U+00E9 becomes 0xC3 0xA9.
    out += char(0xC0 | cp >> 6);
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | cp >> 12);
    out += char(0x80 | (cp >> 6 & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | cp >> 18);
    out += char(0x80 | (cp >> 12 & 0x3F));
    out += char(0x80 | (cp >> 6 & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

void LayoutText(const Font& font, std::string_view text, const TextSettings& st, const Rect& rect,
                TextLayoutResult& out) {
  Scratch& s = S();
  DecodeUtf8(text, s.codepoints);
  s.glyphs.resize(s.codepoints.size());
  for (size_t i = 0; i < s.codepoints.size(); ++i) s.glyphs[i] = font.GlyphIndex(s.codepoints[i]);
  if (!st.bestFit) {
    LayoutAt(font, st.fontSize, st, rect, out);
    return;
  }
  // Largest whole size that fits, by bisection.
  int lo = int(st.minSize), hi = int(st.maxSize);
  while (lo < hi) {
    // Rounds up so that the range shrinks: with lo 10 and hi 11, rounding down would try 10 for
    // ever.
    int mid = (lo + hi + 1) / 2;
    LayoutAt(font, float(mid), st, rect, out);
    if (Fits(out, rect)) lo = mid;
    else hi = mid - 1;
  }
  // The last size tried may have been too big, so the result is laid out again at lo. When no size
  // fits, this is the smallest one.
  LayoutAt(font, float(lo), st, rect, out);
}

}  // namespace eng
