#include "platform/ui/text.h"

#include <cmath>

#include "platform/ui/draw_list.h"
#include "platform/ui/glyph_atlas.h"

namespace eng {

void DrawLaidText(DrawList& out, const Font& font, const TextLayoutResult& lay, const Affine2& toScreen,
                  Vector2 offset, Color color) {
  if (color.a <= 0.0f || lay.fontSize <= 0) return;
  // Rasterise at the size the glyphs cover on screen.
  float unitPixels = glm::length(toScreen.ax);
  int px = std::max(1, int(std::lround(lay.fontSize * unitPixels)));
  float k = px / lay.fontSize;  // atlas pixels per local unit
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  for (const LaidGlyph& lg : lay.glyphs) {
    const AtlasGlyph& g = atlas.Get(font, lg.glyph, px);
    if (g.width == 0) continue;
    float left = lg.pen.x + offset.x + g.xoff / k, top = lg.pen.y + offset.y - g.yoff / k;
    Vector2 lo{left, top - g.height / k}, hi{left + g.width / k, top};
    const Vector2 corners[4] = {toScreen.Apply(lo), toScreen.Apply({hi.x, lo.y}), toScreen.Apply(hi),
                                toScreen.Apply({lo.x, hi.y})};
    out.Quad(&atlas, corners, atlas.UV(g.x, g.y), atlas.UV(g.x + g.width, g.y + g.height), color);
  }
}

void Text::SetText(std::string_view t) {
  if (text_ != t) text_.assign(t);
}

const TextLayoutResult& Text::layout() { return LayoutFor(rectTransform().rect()); }

const TextLayoutResult& Text::LayoutFor(const Rect& rect) {
  if (laid_ && laidText_ == text_ && laidSettings_ == settings && laidRect_ == rect && laidStyle_ == fontStyle)
    return layout_;
  laid_ = true;
  laidText_ = text_;
  laidSettings_ = settings;
  laidRect_ = rect;
  laidStyle_ = fontStyle;
  if (Font* f = font())
    LayoutText(*f, text_, settings, rect, layout_);
  else
    layout_ = {};
  return layout_;
}

void Text::Build(DrawList& out, const Placement& where) {
  Color c = drawColor();
  Font* f = font();
  if (c.a <= 0.0f || !f || text_.empty()) return;
  const TextLayoutResult& lay = LayoutFor(where.rect);
  auto pass = [&](Vector2 offset, Color col) { DrawLaidText(out, *f, lay, where.toScreen, offset, col); };
  if (shadow) pass(shadowOffset, {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a});
  if (outline) {
    Color oc{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a};
    const float d = outlineWidth, e = outlineWidth * 0.7071f;
    for (Vector2 o : {Vector2(d, 0), Vector2(-d, 0), Vector2(0, d), Vector2(0, -d), Vector2(e, e), Vector2(-e, e),
                      Vector2(e, -e), Vector2(-e, -e)})
      pass(o, oc);
  }
  pass({0, 0}, c);
}

}  // namespace eng
