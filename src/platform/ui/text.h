#pragma once
// A text label: UTF-8, a size in canvas units, colour, alignment, wrapping,
// best fit, and an optional shadow and outline for legibility over the 3D
// scene. The layout is redone only when the text, settings or size change.
#include <string>
#include <string_view>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace eng {

// Appends the glyph quads of a layout (local units) moved by `offset`; with
// a clip rectangle (local units) each quad is cut at its edges.
void DrawLaidText(DrawList& out, const Font& font, const TextLayoutResult& layout, const Affine2& toScreen,
                  Vector2 offset, Color color, const Rect* clip = nullptr);

class Text : public Graphic {
 public:
  TextSettings settings;
  FontStyle fontStyle = FontStyle::Normal;
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vector2 shadowOffset{2, -2};  // canvas units
  bool outline = false;
  Color outlineColor{0, 0, 0, 0.8f};
  float outlineWidth = 2;  // canvas units
  // Moves the laid text left by this many canvas units (a text field keeps
  // its caret in view so); with `clip` nothing is drawn outside the label.
  float scroll = 0;
  bool clip = false;

  Text() { raycastTarget = false; }

  const std::string& text() const { return text_; }
  void SetText(std::string_view t);
  // Shorthands for the common settings.
  void SetFontSize(float size) { settings.fontSize = size; }
  void SetAlignment(TextAnchor a) { settings.alignment = a; }

  // The layout in the current rectangle (local units, origin at the pivot).
  const TextLayoutResult& layout();
  int glyphCount() { return static_cast<int>(layout().glyphs.size()); }
  int missingGlyphCount() { return layout().missingGlyphs; }
  // Size of the laid-out text (canvas units).
  Vector2 preferredSize() { return layout().extent; }
  // Width (canvas units) of `s` on one line in this label's font and size.
  float Measure(std::string_view s);

  Font* font() const { return Font::Get(fontStyle); }
  void Build(DrawList& out, const Placement& where) override;

 private:
  const TextLayoutResult& LayoutFor(const Rect& rect);
  std::string text_;
  TextLayoutResult layout_, measured_;
  // What the cached layout was made for.
  std::string laidText_;
  TextSettings laidSettings_;
  Rect laidRect_;
  FontStyle laidStyle_ = FontStyle::Normal;
  bool laid_ = false;
};

}  // namespace eng
