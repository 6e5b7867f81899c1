/*
 * Draws the garage's pictures from formulas and keeps each finished one under its name. Art looks
 * a name up; for one not painted yet it picks a shader, and Paint runs that shader over the whole
 * square. A shader only turns a point into a colour and holds no state between calls. In the
 * layered pictures the first shape that contains the point wins, so earlier tests lie in front.
 * Names that match no shader go to the engine's sprite library and are not kept here.
 */
#include "content/garage/garage_sprites.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "content/vehicles/car_tuning_parts.h"
#include "platform/core/math/math.h"
#include "platform/core/parallel_for.h"
#include "platform/render/color.h"

namespace content::garage {
namespace {

using eng::Color;
using eng::Sprite;

constexpr int kSize = 128;
// The colour of a point in a 0 … 1 square (y up); alpha 0 is outside.
using Shader = std::function<Color(float x, float y)>;

// Four by four samples a pixel, so edges come out smooth. The shaders only
// read, so the rows are painted side by side.
std::shared_ptr<Sprite> Paint(const Shader& shade) {
  auto s = std::make_shared<Sprite>(kSize, kSize);
  eng::ParallelFor(kSize, [&](size_t row) {
    const int py = int(row);
    for (int px = 0; px < kSize; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          // Samples sit at the centres of sixteen subcells: in pixel 0 the x values are 0.125,
          // 0.375, 0.625 and 0.875, each divided by 128.
          const Color c = shade((px + (sx + 0.5f) / 4) / kSize, (py + (sy + 0.5f) / 4) / kSize);
          // Colour is weighted by alpha, so empty samples do not darken an edge. With 8 white
          // samples and 8 empty ones, r and a are both 8: the pixel comes out full white with
          // alpha 127, not grey.
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      uint8_t* p = s->pixel(px, py);
      // A pixel without a covered sample has nothing to divide by, so its colour stays 0 under
      // zero alpha.
      const float k = a > 0 ? 1 / a : 0;
      p[0] = static_cast<uint8_t>(255 * r * k);
      p[1] = static_cast<uint8_t>(255 * g * k);
      p[2] = static_cast<uint8_t>(255 * b * k);
      p[3] = static_cast<uint8_t>(255 * a / 16);
    }
  });
  return s;
}

constexpr Color kNone{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kTyre{0.1f, 0.1f, 0.1f, 1};

bool InBox(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
// Distance from (x, y) to the segment a-b.
float ToSegment(float x, float y, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  // How far along a-b the nearest point lies, clamped to the ends, which gives strokes round caps.
  // The ends must differ, or this divides by zero.
  const float t = eng::Mathf::Clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy));
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// The shader holds a reference to the rim style, not a copy, so the style must outlive the
// painting.
Shader Wheel(int set) {
  const RimStyle& s = RimOf(set);
  return [&s](float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.5f, r = std::hypot(dx, dy);
    if (r > 0.47f) return kNone;
    const float rim = 0.47f * s.dish;
    if (r > rim) return kTyre;
    if (r < 0.06f) return s.spoke;
    const float a = std::atan2(dy, dx), sector = 2 * eng::Mathf::PI / static_cast<float>(s.spokes);
    // Folds the angle onto the nearest spoke; times r it becomes a width, so spokes do not widen
    // outwards. With 5 spokes the sector is 72 degrees, and a point at 80 degrees lies 8 degrees
    // off a spoke.
    const float off = std::fabs(eng::Mathf::Repeat(a + sector / 2, sector) - sector / 2) * r;
    return off < s.spokeWidth * 0.3f ? s.spoke : s.rim;
  };
}

Shader Spoiler(int n) {
  // The boot seen from the side with the wing on top.
  const float post = n == 1 ? 0 : (n == 2 ? 0.2f : 0.36f);
  // The wing's underside is at 0.36 for 1, flat on the boot without posts, at 0.56 for 2 and at
  // 0.72 for 3, which also gets end plates.
  return [=](float x, float y) {
    if (InBox(x, y, 0.08f, 0.12f, 0.92f, 0.36f)) return Color{0.75f, 0.2f, 0.15f, 1};
    const float top = 0.36f + post;
    if (post > 0 && (InBox(x, y, 0.3f, 0.36f, 0.36f, top) || InBox(x, y, 0.64f, 0.36f, 0.7f, top)))
      return Color{0.15f, 0.15f, 0.17f, 1};
    if (InBox(x, y, 0.12f, top, 0.88f, top + (n == 1 ? 0.06f : 0.09f))) return Color{0.12f, 0.12f, 0.14f, 1};
    if (n == 3 && (InBox(x, y, 0.1f, top - 0.1f, 0.14f, top + 0.14f) || InBox(x, y, 0.86f, top - 0.1f, 0.9f, top + 0.14f)))
      return Color{0.12f, 0.12f, 0.14f, 1};
    return kNone;
  };
}

Color Lock(float x, float y) {
  if (InBox(x, y, 0.2f, 0.1f, 0.8f, 0.55f)) {
    // The keyhole, a disc and a slot, is cut through to transparency, so the backdrop shows.
    const bool hole = std::hypot(x - 0.5f, y - 0.36f) < 0.07f || InBox(x, y, 0.47f, 0.18f, 0.53f, 0.34f);
    return hole ? kNone : Color{0.95f, 0.75f, 0.2f, 1};
  }
  const float r = std::hypot(x - 0.5f, y - 0.55f);
  if (y > 0.55f && r < 0.25f && r > 0.16f) return Color{0.8f, 0.8f, 0.82f, 1};
  return kNone;
}

Color Check(float x, float y) {
  if (std::hypot(x - 0.5f, y - 0.5f) > 0.47f) return kNone;
  // Both strokes share the point (0.43, 0.32), so the tick has no gap at its corner.
  const float d = std::min(ToSegment(x, y, 0.25f, 0.52f, 0.43f, 0.32f), ToSegment(x, y, 0.43f, 0.32f, 0.76f, 0.7f));
  return d < 0.06f ? kWhite : Color{0.15f, 0.65f, 0.25f, 1};
}

Color Part(float x, float y) {
  // A piston: crown, rod and big end.
  if (InBox(x, y, 0.28f, 0.55f, 0.72f, 0.88f)) return InBox(x, y, 0.28f, 0.7f, 0.72f, 0.74f) ? kTyre : Color{0.95f, 0.78f, 0.25f, 1};
  if (InBox(x, y, 0.44f, 0.25f, 0.56f, 0.55f)) return Color{0.8f, 0.8f, 0.82f, 1};
  const float r = std::hypot(x - 0.5f, y - 0.22f);
  if (r < 0.16f) return r < 0.07f ? kNone : Color{0.8f, 0.8f, 0.82f, 1};
  return kNone;
}

Color PaintTab(float x, float y) {
  // A spray can.
  if (InBox(x, y, 0.3f, 0.08f, 0.7f, 0.7f)) return InBox(x, y, 0.3f, 0.3f, 0.7f, 0.5f) ? Color{0.9f, 0.2f, 0.2f, 1} : kWhite;
  if (InBox(x, y, 0.42f, 0.7f, 0.58f, 0.82f)) return kWhite;
  if (std::hypot(x - 0.8f, y - 0.86f) < 0.05f || std::hypot(x - 0.9f, y - 0.76f) < 0.04f) return kWhite;
  return kNone;
}

Color TintTab(float x, float y) {
  // A window, half darkened.
  if (!InBox(x, y, 0.1f, 0.2f, 0.9f, 0.8f)) return kNone;
  if (!InBox(x, y, 0.16f, 0.26f, 0.84f, 0.74f)) return kWhite;
  return x > 0.5f ? Color{0.1f, 0.1f, 0.12f, 1} : Color{0.6f, 0.75f, 0.9f, 1};
}

Color SuspensionTab(float x, float y) {
  // A coil spring between two plates.
  if (InBox(x, y, 0.25f, 0.84f, 0.75f, 0.92f) || InBox(x, y, 0.25f, 0.08f, 0.75f, 0.16f)) return kWhite;
  if (y < 0.16f || y > 0.84f) return kNone;
  // The 0.68 between the plates holds five turns of 0.136. Within a turn the wire's centre runs
  // from 0.3 to 0.7 and back; at phase 0.25 it is at 0.5.
  const float phase = eng::Mathf::Repeat((y - 0.16f) / 0.136f, 1.0f);
  const float cx = 0.3f + 0.4f * (phase < 0.5f ? phase * 2 : 2 - phase * 2);
  return std::fabs(x - cx) < 0.06f ? kWhite : kNone;
}

// The roof falls from 0.3 high in the middle to nothing at x 0.05 and 0.95, so it overhangs the
// walls, which end at 0.12 and 0.88.
Color GarageTab(float x, float y) {
  // A house with a roller door.
  if (y > 0.6f) return (y - 0.6f) < 0.3f * (1 - std::fabs(x - 0.5f) / 0.45f) ? kWhite : kNone;
  if (!InBox(x, y, 0.12f, 0.1f, 0.88f, 0.6f)) return kNone;
  if (InBox(x, y, 0.28f, 0.1f, 0.72f, 0.46f))
    return eng::Mathf::Repeat(y, 0.08f) < 0.025f ? Color{0.3f, 0.3f, 0.32f, 1} : Color{0.7f, 0.7f, 0.72f, 1};
  return kWhite;
}

Color NoSpoiler(float x, float y) {
  const float r = std::hypot(x - 0.5f, y - 0.5f);
  const bool ring = r < 0.42f && r > 0.33f;
  const bool slash = ToSegment(x, y, 0.25f, 0.25f, 0.75f, 0.75f) < 0.05f;
  return ring || slash ? Color{0.85f, 0.85f, 0.87f, 1} : kNone;
}

}  // namespace

// Repeated calls for a painted name return the same sprite object, so a change to it shows
// wherever that name is used.
std::shared_ptr<Sprite> Art(std::string_view name) {
  static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  Shader shade;
  const std::string n(name);
  // The last digit is the set: "wheel3" gives 3.
  if (n.size() == 6 && n.rfind("wheel", 0) == 0) shade = Wheel(n[5] - '0');
  else if (n.size() == 8 && n.rfind("spoiler", 0) == 0) shade = Spoiler(n[7] - '0');
  else if (n == "nospoiler") shade = NoSpoiler;
  else if (n == "lock") shade = Lock;
  else if (n == "check") shade = Check;
  else if (n == "part") shade = Part;
  else if (n == "paint") shade = PaintTab;
  else if (n == "tint") shade = TintTab;
  else if (n == "suspension") shade = SuspensionTab;
  else if (n == "garage") shade = GarageTab;
  else return eng::SpriteLibrary::Get(name);
  return made.emplace(n, Paint(shade)).first->second;
}

}  // namespace content::garage
