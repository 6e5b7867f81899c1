/*
 * Draws sprites from signed distance functions and shares the named ones. Each shape maker but
 * Gradient hands Paint a function giving the distance to its outline, and Paint turns that into
 * alpha, pixel by pixel. Shapes are combined by arithmetic on distances: min joins two, and max
 * with a negated distance cuts one out of another. SpriteLibrary::Get runs a maker the first time
 * its name is asked for and keeps the result.
 */
#include "platform/ui/sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/core/math/math.h"

namespace eng {
namespace {

// Fills a sprite from a signed distance (pixels, negative inside) with a
// one-pixel smooth edge; `shade` gives the colour inside (white by default).
using Distance = std::function<float(Vector2)>;
using Shade = std::function<Vector3(Vector2, float)>;

std::shared_ptr<Sprite> Paint(int w, int h, const Distance& sdf, const Shade& shade = nullptr) {
  auto s = std::make_shared<Sprite>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Sampling at pixel centres keeps a shape symmetric about size / 2.
      Vector2 p{x + 0.5f, y + 0.5f};
      float d = sdf(p);
      // The edge is one pixel wide and centred on the outline: d = -0.5 gives alpha 1, d = 0 gives
      // 0.5 and d = 0.5 gives 0.
      float a = Mathf::Clamp01(0.5f - d);
      Vector3 c = shade ? shade(p, d) : Vector3(1, 1, 1);
      uint8_t* px = s->pixel(x, y);
      px[0] = uint8_t(Mathf::Clamp01(c.x) * 255 + 0.5f);
      px[1] = uint8_t(Mathf::Clamp01(c.y) * 255 + 0.5f);
      px[2] = uint8_t(Mathf::Clamp01(c.z) * 255 + 0.5f);
      px[3] = uint8_t(a * 255 + 0.5f);
    }
  return s;
}

// Measures to a box shrunk by the radius, then takes the radius off again, which rounds the
// corners. With half 10 and radius 4, the point 10, 10 from the centre has q = (4, 4), so its
// distance is 5.66 - 4 = 1.66 and the sharp corner falls outside.
float BoxDistance(Vector2 p, Vector2 center, Vector2 half, float radius) {
  Vector2 q = glm::abs(p - center) - half + Vector2(radius);
  return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Distance to a convex polygon given counter-clockwise.
float PolygonDistance(Vector2 p, const std::vector<Vector2>& v) {
  float d = 1e9f;
  bool inside = true;
  for (size_t i = 0; i < v.size(); ++i) {
    Vector2 a = v[i], b = v[(i + 1) % v.size()];
    Vector2 e = b - a, w = p - a;
    // Clamping t keeps the nearest point on the edge itself, not on its endless line. Neighbouring
    // corners must differ, or this divides by zero.
    float t = Mathf::Clamp01(glm::dot(w, e) / glm::dot(e, e));
    d = std::min(d, glm::length(w - e * t));
    // A negative cross product puts p to the right of this edge. In a convex counter-clockwise
    // polygon one such edge is enough to be outside; clockwise corners would turn the sign round.
    if (e.x * w.y - e.y * w.x < 0) inside = false;
  }
  return inside ? -d : d;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::RoundedRect(int r) {
  // The two extra pixels are the middle that nine-slicing stretches: radius 24 gives 50 pixels, 24
  // for each border and 2 between them.
  int size = 2 * r + 2;
  float half = size * 0.5f;
  auto s = Paint(size, size, [=](Vector2 p) { return BoxDistance(p, {half, half}, {half, half}, float(r)); });
  s->borderLeft = s->borderBottom = s->borderRight = s->borderTop = float(r);
  return s;
}

std::shared_ptr<Sprite> Sprite::Circle(int size) {
  float c = size * 0.5f;
  // The radius stops one pixel short of the sprite's side so that the soft edge is not cut off.
  return Paint(size, size, [=](Vector2 p) { return glm::length(p - Vector2(c)) - (c - 1); });
}

std::shared_ptr<Sprite> Sprite::Ring(int size, float thickness) {
  float c = size * 0.5f, r = c - 1, half = r * thickness * 0.5f;
  // The distance to the band's centre line, less half its thickness. For size 128 and thickness
  // 0.18, r is 63 and half is 5.67, so the band runs from radius 51.66 to 63.
  return Paint(size, size, [=](Vector2 p) { return std::fabs(glm::length(p - Vector2(c)) - (r - half)) - half; });
}

std::shared_ptr<Sprite> Sprite::Arrow(int size) {
  float s = float(size);
  std::vector<Vector2> head{{s * 0.45f, s * 0.08f}, {s * 0.95f, s * 0.5f}, {s * 0.45f, s * 0.92f}};
  return Paint(size, size, [=](Vector2 p) {
    // The shaft ends at 0.55 of the size while the head starts at 0.45, so the overlap leaves no
    // seam between them.
    float shaft = BoxDistance(p, {s * 0.3f, s * 0.5f}, {s * 0.25f, s * 0.13f}, s * 0.04f);
    return std::min(shaft, PolygonDistance(p, head));
  });
}

std::shared_ptr<Sprite> Sprite::Gear(int size, int teeth) {
  float c = size * 0.5f, outer = c - 1, inner = outer * 0.72f, hole = outer * 0.32f;
  return Paint(size, size, [=](Vector2 p) {
    Vector2 d = p - Vector2(c);
    float r = glm::length(d), a = std::atan2(d.y, d.x);
    // Teeth as a square wave on the radius, softened at the flanks.
    float wave = std::cos(a * teeth);
    // The flank is the part where wave goes from -0.2 to 0.2, which maps to 0..1; below it the
    // radius is inner, above it outer.
    float rim = inner + (outer - inner) * Mathf::SmoothStep(0, 1, (wave + 0.2f) * 2.5f);
    // Inside the hole, hole - r is positive and wins the max, so those pixels stay clear.
    return std::max(r - rim, hole - r);
  });
}

std::shared_ptr<Sprite> Sprite::Coin(int size) {
  float c = size * 0.5f, r = c - 1;
  return Paint(
      size, size, [=](Vector2 p) { return glm::length(p - Vector2(c)) - r; },
      [=](Vector2 p, float d) {
        Vector3 gold{1.0f, 0.78f, 0.2f}, dark{0.8f, 0.52f, 0.08f}, light{1.0f, 0.93f, 0.55f};
        float rim = -d;  // depth inside the edge
        // At size 96, r is 47: dark down to 6.58 pixels deep, light down to 9.4, then gold. Pixels
        // just outside have a negative rim and so take the dark colour, which keeps the soft edge
        // from showing another tone.
        Vector3 col = (rim < r * 0.14f) ? dark : gold;
        if (rim >= r * 0.14f && rim < r * 0.2f) col = light;
        // Light from the top left.
        float shine = glm::dot(glm::normalize(p - Vector2(c) + Vector2(1e-3f)), glm::normalize(Vector2(-1, 1)));
        return col * (0.85f + 0.15f * shine);
      });
}

std::shared_ptr<Sprite> Sprite::Star(int size) {
  float c = size * 0.5f, outer = c - 1, inner = outer * 0.45f;
  return Paint(size, size, [=](Vector2 p) {
    Vector2 d = p - Vector2(c);
    // Fold into one of ten sectors and measure against one edge.
    float a = std::atan2(d.x, d.y), sector = 2 * Mathf::PI / 10;
    // Gives the angle to the nearest tip, 0 to 36 degrees. For 100 degrees: 136 repeats to 64,
    // less 36 is 28, the angle from the tip at 72.
    float fa = std::fabs(Mathf::Repeat(a + sector, 2 * sector) - sector);
    Vector2 q = glm::length(d) * Vector2(std::sin(fa), std::cos(fa));
    Vector2 tip{0, outer}, notch{inner * std::sin(sector), inner * std::cos(sector)};
    Vector2 e = notch - tip, w = q - tip;
    float t = Mathf::Clamp01(glm::dot(w, e) / glm::dot(e, e));
    float dist = glm::length(w - e * t);
    // The centre lies on the negative side of the line from tip to notch, so a positive cross
    // product means outside.
    return (e.x * w.y - e.y * w.x) > 0 ? dist : -dist;
  });
}

std::shared_ptr<Sprite> Sprite::Flame(int size) {
  const float s = float(size), c = s * 0.5f, r = s * 0.27f, by = s * 0.32f;
  // A round base drawn up into a point, with a tongue cut out of its right side.
  std::vector<Vector2> tip{{c - r * 0.95f, by + r * 0.3f}, {c + r * 0.95f, by + r * 0.3f}, {c + s * 0.04f, s * 0.97f}};
  return Paint(size, size, [=](Vector2 p) {
    const float body = std::min(glm::length(p - Vector2(c, by)) - r, PolygonDistance(p, tip));
    const float notch = glm::length(p - Vector2(c + r * 0.95f, s * 0.62f)) - s * 0.12f;
    // Cuts the notch circle out: a point inside both the body and the circle gets a positive
    // distance.
    return std::max(body, -notch);
  });
}

std::shared_ptr<Sprite> Sprite::Needle(int w, int h) {
  float fw = float(w), fh = float(h);
  // Corners run counter-clockwise, as PolygonDistance needs. At width 16 the needle narrows from
  // 12.8 pixels to 3.2.
  std::vector<Vector2> shape{{fw * 0.1f, 0}, {fw * 0.9f, 0}, {fw * 0.6f, fh}, {fw * 0.4f, fh}};
  return Paint(w, h, [=](Vector2 p) { return PolygonDistance(p, shape); });
}

std::shared_ptr<Sprite> Sprite::Gradient(int height) {
  auto s = std::make_shared<Sprite>(1, height);
  for (int y = 0; y < height; ++y) {
    uint8_t* px = s->pixel(0, y);
    px[0] = px[1] = px[2] = 255;
    // Taken at row centres, so the ends fall just short of the limits: at height 64, row 0 gets 1
    // and row 63 gets 253.
    px[3] = uint8_t(255.0f * (y + 0.5f) / height);
  }
  return s;
}

std::shared_ptr<Sprite> SpriteLibrary::Get(std::string_view name) {
  static const std::map<std::string, std::function<std::shared_ptr<Sprite>()>, std::less<>> makers{
      {"rounded", [] { return Sprite::RoundedRect(24); }},
      {"rounded_small", [] { return Sprite::RoundedRect(12); }},
      {"circle", [] { return Sprite::Circle(128); }},
      {"ring", [] { return Sprite::Ring(128, 0.18f); }},
      {"arrow", [] { return Sprite::Arrow(96); }},
      {"gear", [] { return Sprite::Gear(128, 8); }},
      {"coin", [] { return Sprite::Coin(96); }},
      {"star", [] { return Sprite::Star(96); }},
      {"flame", [] { return Sprite::Flame(96); }},
      {"needle", [] { return Sprite::Needle(16, 128); }},
      {"gradient", [] { return Sprite::Gradient(64); }},
  };
  // Sprites stay here until the program ends, and callers asking for the same name share one
  // object, so a change to its pixels or border shows everywhere it is used. An unknown name is
  // not stored.
  static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto m = makers.find(name);
  if (m == makers.end()) return nullptr;
  return made.emplace(std::string(name), m->second()).first->second;
}

}  // namespace eng
