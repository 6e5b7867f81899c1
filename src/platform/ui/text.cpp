/*
 * Draws laid-out text as textured quads and keeps a label's layout between frames. Build gets the
 * layout from LayoutFor, which redoes it only when its inputs differ, then calls DrawLaidText once
 * for each shadow, outline and face pass. DrawLaidText fetches glyphs from the shared atlas at
 * their on-screen pixel size and scales them back to local units.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/draw_list.h"
#include "platform/ui/glyph_atlas.h"

namespace eng {

void DrawLaidText(DrawList& out, const Font& font, const TextLayoutResult& lay, const Affine2& toScreen,
                  Vector2 offset, Color color, const Rect* clip) {
  if (color.a <= 0.0f || lay.fontSize <= 0) return;
  // Rasterise at the size the glyphs cover on screen.
  float unitPixels = glm::length(toScreen.ax);
  int px = std::max(1, int(std::lround(lay.fontSize * unitPixels)));
  // Uses the rounded px, so glyphs keep their laid size: font size 20 at scale 1.53 gives px 31
  // and k 1.55, and 31 texels span 20 units again.
  float k = px / lay.fontSize;  // atlas pixels per local unit
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  for (const LaidGlyph& lg : lay.glyphs) {
    const AtlasGlyph& g = atlas.Get(font, lg.glyph, px);
    if (g.width == 0) continue;
    float left = lg.pen.x + offset.x + g.xoff / k, top = lg.pen.y + offset.y - g.yoff / k;
    Vector2 lo{left, top - g.height / k}, hi{left + g.width / k, top};
    // Atlas texels run with local x and y from the quad's low corner.
    float u0 = float(g.x), u1 = float(g.x + g.width), v0 = float(g.y), v1 = float(g.y + g.height);
    if (clip) {
      const Vector2 cl{std::max(lo.x, clip->x), std::max(lo.y, clip->y)};
      const Vector2 ch{std::min(hi.x, clip->x + clip->width), std::min(hi.y, clip->y + clip->height)};
      if (cl.x >= ch.x || cl.y >= ch.y) continue;
      const float texel = 1 / k;  // local units per atlas texel
      // The texture window shrinks with the quad, so the glyph is cut and not squeezed: at k = 2,
      // 3 units off the left move u0 by 6 texels.
      u0 += (cl.x - lo.x) / texel;
      u1 -= (hi.x - ch.x) / texel;
      v0 += (cl.y - lo.y) / texel;
      v1 -= (hi.y - ch.y) / texel;
      lo = cl;
      hi = ch;
    }
    const Vector2 corners[4] = {toScreen.Apply(lo), toScreen.Apply({hi.x, lo.y}), toScreen.Apply(hi),
                                toScreen.Apply({lo.x, hi.y})};
    out.Quad(&atlas, corners, atlas.UV(u0, v0), atlas.UV(u1, v1), color);
  }
}

void Text::SetText(std::string_view t) {
  if (text_ != t) text_.assign(t);
}

const TextLayoutResult& Text::layout() { return LayoutFor(rectTransform().rect()); }

float Text::Measure(std::string_view s) {
  Font* f = font();
  if (!f || s.empty()) return 0;
  TextSettings one = settings;
  one.wrap = one.bestFit = false;
  // Goes into measured_ so that the cached layout_ stays intact. The empty rectangle is harmless
  // because wrapping and best fit are off.
  LayoutText(*f, s, one, {}, measured_);
  return measured_.extent.x;
}

const TextLayoutResult& Text::LayoutFor(const Rect& rect) {
  // The settings are public and can change without a call, so the inputs are compared by value.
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
  const Rect* cut = clip ? &where.rect : nullptr;
  auto pass = [&](Vector2 offset, Color col) {
    DrawLaidText(out, *f, lay, where.toScreen, offset - Vector2(scroll, 0), col, cut);
  };
  // Multiplying by the label's alpha makes the shadow fade together with the text.
  if (shadow) pass(shadowOffset, {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a});
  if (outline) {
    Color oc{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a};
    // Diagonal copies use 0.7071 of the width to sit equally far out: for width 2, (1.414, 1.414)
    // has length 2.
    const float d = outlineWidth, e = outlineWidth * 0.7071f;
    for (Vector2 o : {Vector2(d, 0), Vector2(-d, 0), Vector2(0, d), Vector2(0, -d), Vector2(e, e), Vector2(-e, e),
                      Vector2(e, -e), Vector2(-e, -e)})
      pass(o, oc);
  }
  // The face goes last so that it covers the shadow and outline copies.
  pass({0, 0}, c);
}

}  // namespace eng
