/*
 * Turns images into textured quads or fans on a DrawList, in screen pixels. Image::Build settles
 * the colour, then the rectangle, then picks one route: nine slices, one whole quad, or a partial
 * fill. Shapes without a sprite sample the glyph atlas's white texel, so they take the same colour
 * path as textured ones. RawImage wraps its GL texture in external_ and draws it through the same
 * quad helper.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/draw_list.h"
#include "platform/ui/glyph_atlas.h"

namespace eng {
namespace {

// Local rectangle [lo, hi] with texture [uvLo, uvHi] as one screen quad.
// Without a texture it fills with the atlas's white texel.
void LocalQuad(DrawList& out, const UITexture* tex, const Affine2& m, Vector2 lo, Vector2 hi, Vector2 uvLo,
               Vector2 uvHi, Color c) {
  // Empty or inverted rectangles are dropped here, so callers such as Sliced may pass cells of
  // zero size.
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  if (!tex) {
    tex = &GlyphAtlas::Instance();
    uvLo = uvHi = GlyphAtlas::Instance().whiteUV();
  }
  const Vector2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
  out.Quad(tex, corners, uvLo, uvHi, c);
}

// Nine-slice: corners keep their size, edges and centre stretch. Borders
// shrink together when the rectangle is smaller than both of them.
void Sliced(DrawList& out, const Sprite& s, const Affine2& m, const Rect& r, float perUnit, Color c) {
  Vector2 bLo{s.borderLeft / perUnit, s.borderBottom / perUnit};
  Vector2 bHi{s.borderRight / perUnit, s.borderTop / perUnit};
  // Each axis shrinks on its own. Borders of 20 and 20 in a width of 30 give 0.75, so both become
  // 15 and the middle column vanishes. The 1e-6 floor avoids dividing by zero when there are no
  // borders.
  Vector2 fit{std::min(1.0f, r.width / std::max(1e-6f, bLo.x + bHi.x)),
              std::min(1.0f, r.height / std::max(1e-6f, bLo.y + bHi.y))};
  bLo *= fit;
  bHi *= fit;
  const float xs[4] = {r.x, r.x + bLo.x, r.x + r.width - bHi.x, r.x + r.width};
  const float ys[4] = {r.y, r.y + bLo.y, r.y + r.height - bHi.y, r.y + r.height};
  const float us[4] = {0, s.borderLeft / s.width(), 1 - s.borderRight / s.width(), 1};
  const float vs[4] = {0, s.borderBottom / s.height(), 1 - s.borderTop / s.height(), 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      LocalQuad(out, &s, m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
}

// Radial fill from the top, as a fan around the centre through the points
// where the swept rays leave the rectangle (corners included).
void Radial(DrawList& out, const UITexture* tex, const Affine2& m, const Rect& r, float amount, bool clockwise,
            Color c) {
  // A negative x means there is a real texture and each point gets its own UV.
  Vector2 white{-1, -1};
  if (!tex) {
    tex = &GlyphAtlas::Instance();
    white = GlyphAtlas::Instance().whiteUV();
  }
  float sweep = amount * 2 * Mathf::PI;
  std::array<Vector2, 8> pts, uvs;
  int n = 0;
  auto add = [&](float angle) {
    float dx = std::sin(angle) * (clockwise ? 1 : -1), dy = std::cos(angle);
    // Stretches the direction until its longer component is 1, which puts the point on the
    // rectangle's edge. At 45 degrees both parts are about 0.707, k is about 1.414 and the UV is
    // (1, 1), a corner.
    float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
    Vector2 uv{0.5f + 0.5f * dx * k, 0.5f + 0.5f * dy * k};
    pts[n] = m.Apply(r.min() + uv * r.size());
    uvs[n++] = white.x < 0 ? uv : white;
  };
  pts[n] = m.Apply(r.center());
  uvs[n++] = white.x < 0 ? Vector2(0.5f, 0.5f) : white;
  add(0);
  // Corners lie at odd multiples of 45 degrees, and only those inside the sweep are added. Half a
  // turn passes two, giving 5 points with the centre and both ends; a full turn gives 7, within
  // the arrays' 8.
  for (int corner = 0; corner < 4; ++corner) {
    float a = (corner * 2 + 1) * Mathf::PI / 4;
    if (a < sweep) add(a);
  }
  add(sweep);
  out.Fan(tex, pts.data(), uvs.data(), n, c);
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  sprite = std::move(s);
  // Only Simple is promoted, so an image already set to Filled stays a fill.
  if (sprite && sprite->hasBorder() && type == ImageType::Simple) type = ImageType::Sliced;
}

void Image::Build(DrawList& out, const Placement& where) {
  Color c = drawColor();
  if (c.a <= 0.0f) return;
  Rect r = where.rect;
  const Sprite* s = sprite.get();
  if (preserveAspect && s && r.width > 0 && r.height > 0) {
    float aspect = float(s->width()) / s->height();
    // Fits the sprite inside the rectangle around the same centre: a square sprite in 200 by 100
    // becomes 100 by 100.
    Vector2 size = (r.width / r.height > aspect) ? Vector2(r.height * aspect, r.height)
                                                 : Vector2(r.width, r.width / aspect);
    r = {r.center().x - size.x / 2, r.center().y - size.y / 2, size.x, size.y};
  }
  const Affine2& m = where.toScreen;
  if (type == ImageType::Sliced && s && s->hasBorder()) {
    Sliced(out, *s, m, r, std::max(1e-3f, pixelsPerUnitMultiplier), c);
    return;
  }
  // A Sliced image without a sprite or border also ends up here and is drawn whole.
  if (type != ImageType::Filled) {
    LocalQuad(out, s, m, r.min(), r.max(), {0, 0}, {1, 1}, c);
    return;
  }
  float f = Mathf::Clamp01(fillAmount);
  if (f <= 0) return;
  Vector2 lo{0, 0}, hi{1, 1};
  switch (fillMethod) {
    // The same lo and hi cut both the rectangle and the UVs, so a fill uncovers the sprite instead
    // of squeezing it. With f at 0.25 from the end, lo.x is 0.75 and the right quarter shows.
    case FillMethod::Horizontal: (fillFromEnd ? lo.x : hi.x) = fillFromEnd ? 1 - f : f; break;
    case FillMethod::Vertical: (fillFromEnd ? lo.y : hi.y) = fillFromEnd ? 1 - f : f; break;
    case FillMethod::Radial360: Radial(out, s, m, r, f, fillClockwise, c); return;
  }
  LocalQuad(out, s, m, r.min() + lo * r.size(), r.min() + hi * r.size(), lo, hi, c);
}

void RawImage::Build(DrawList& out, const Placement& where) {
  Color c = drawColor();
  if (glTexture == 0 || c.a <= 0.0f) return;
  external_.SetExternal(glTexture);
  const Rect& r = where.rect;
  LocalQuad(out, &external_, where.toScreen, r.min(), r.max(), uvRect.min(), uvRect.max(), c);
}

}  // namespace eng
