/*
 * Computes square RGBA images from formulas alone, with no image files and no state kept between
 * calls, so the same kind and size give the same bytes. GenerateTexture asks Sample for a colour
 * at each texel, and Byte turns its channels into 8 bits. Sample builds each pattern from
 * comparisons and waves in u and v, with Hash for single grains and Fractal for soft variation.
 */
#include "platform/render/procedural_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math/math.h"

namespace eng {
namespace {

struct Rgb {
  float r, g, b;
};

// Tileable value noise: a lattice of `cells` per side, wrapped.
float Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps on overflow, which the mixing relies on. The low 24 bits fit a float
  // exactly, so the result runs from 0 to 1, both included.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

float ValueNoise(float u, float v, int cells, int seed) {
  const float x = u * cells, y = v * cells;
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  // Wraps lattice points so opposite edges meet: with 4 cells, x = 3.5 blends columns 3 and 0.
  // Adding cells before the second remainder handles negative indices, turning -1 into 3.
  auto at = [&](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
  // The smoothstep curve is flat at both ends, which hides creases along the lattice lines.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

// Sum of octaves, 0..1.
float Fractal(float u, float v, int cells, int seed, int octaves = 4) {
  float sum = 0, amp = 0.5f, norm = 0;
  // Each octave has twice the cells and half the weight. Four octaves weigh 0.5 + 0.25 + 0.125 +
  // 0.0625 = 0.9375, and dividing by that sum brings the result back to 0..1.
  for (int o = 0; o < octaves; ++o, cells *= 2, amp *= 0.5f) {
    sum += ValueNoise(u, v, cells, seed + o) * amp;
    norm += amp;
  }
  return sum / norm;
}

Rgb Grey(float v) { return {v, v, v}; }
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Sample(TextureKind kind, float u, float v) {
  switch (kind) {
    case TextureKind::Checker:
      return Grey(((int(u * 2) + int(v * 2)) & 1) ? 1.0f : 0.55f);
    case TextureKind::Stripes:
      return Grey(std::fmod(u * 4, 1.0f) < 0.5f ? 1.0f : 0.6f);
    case TextureKind::Noise:
      return Grey(0.7f + 0.3f * Fractal(u, v, 4, 1));
    case TextureKind::Asphalt: {
      float n = Fractal(u, v, 8, 2, 3);
      // One hash per cell of a 256 by 256 grid: about 7% of the cells become light specks and 5%
      // dark ones.
      float grit = Hash(int(u * 256), int(v * 256), 3);
      return Grey(0.78f + 0.14f * n + (grit > 0.93f ? 0.1f : 0.0f) - (grit < 0.05f ? 0.1f : 0.0f));
    }
    case TextureKind::Grass: {
      float n = Fractal(u, v, 4, 4);
      float blade = Hash(int(u * 256), int(v * 128), 5);
      Rgb c = Mix({0.75f, 0.9f, 0.7f}, {1.0f, 1.0f, 0.85f}, n);
      return Mix(c, {0.6f, 0.75f, 0.55f}, blade > 0.8f ? 0.5f : 0.0f);
    }
    case TextureKind::Sand: {
      float n = Fractal(u, v, 6, 6);
      // Six whole ripples fit the tile, so the wave meets itself at the top and bottom edges.
      float ripple = 0.5f + 0.5f * std::sin((v + 0.08f * n) * 2 * Mathf::PI * 6);
      return Grey(0.82f + 0.1f * n + 0.06f * ripple);
    }
    case TextureKind::Water: {
      float n = Fractal(u, v, 4, 7);
      float wave = 0.5f + 0.5f * std::sin((u + v * 0.3f + n * 0.4f) * 2 * Mathf::PI * 3);
      return Mix({0.8f, 0.9f, 1.0f}, {1.0f, 1.0f, 1.0f}, wave * 0.6f + n * 0.4f);
    }
    case TextureKind::Brick: {
      const float rows = 8, cols = 4;
      float row = std::floor(v * rows);
      float x = u * cols + (int(row) & 1 ? 0.5f : 0.0f);
      float fx = x - std::floor(x), fy = v * rows - row;
      // A brick is 1/4 wide and 1/8 high, so 0.05 of its width and 0.1 of its height both make a
      // joint of 0.0125.
      bool mortar = fx < 0.05f || fy < 0.1f;
      float tone = Hash(int(std::floor(x)), int(row), 8);
      return mortar ? Grey(0.85f) : Mix({0.75f, 0.62f, 0.55f}, {0.95f, 0.8f, 0.72f}, tone);
    }
    case TextureKind::Windows: {
      // One window per tile: wall frame around a glass pane with a sill.
      bool glass = u > 0.2f && u < 0.8f && v > 0.25f && v < 0.85f;
      if (!glass) return Grey(v > 0.2f && v < 0.25f ? 0.75f : 1.0f);
      float reflect = 0.5f + 0.5f * (v - 0.25f) / 0.6f;
      bool mullion = std::abs(u - 0.5f) < 0.02f;
      return mullion ? Grey(0.8f) : Mix({0.15f, 0.22f, 0.32f}, {0.45f, 0.58f, 0.7f}, reflect);
    }
    case TextureKind::Shutters: {
      // A window with a shutter either side and a sill below.
      const bool pane = u > 0.3f && u < 0.7f && v > 0.28f && v < 0.8f;
      const bool shutter = (u > 0.17f && u < 0.29f) || (u > 0.71f && u < 0.83f);
      if (pane) return Mix({0.16f, 0.22f, 0.3f}, {0.5f, 0.6f, 0.7f}, (v - 0.28f) / 0.52f);
      if (shutter && v > 0.28f && v < 0.8f)
        return std::fmod(v * 24, 1.0f) < 0.3f ? Rgb{0.3f, 0.4f, 0.36f} : Rgb{0.42f, 0.55f, 0.48f};
      return Grey(v > 0.23f && v < 0.28f && u > 0.26f && u < 0.74f ? 0.72f : 1.0f);
    }
    case TextureKind::TallWindows: {
      // A tall window with a round top under a stone lintel.
      const float dx = (u - 0.5f) / 0.2f, top = 0.72f;
      // The pane spans u from 0.3 to 0.7. Above v = 0.72 it is bounded by a half ellipse 0.12
      // high, so its top is at 0.84, where the glass gradient below also reaches 1.
      const bool pane = std::abs(dx) < 1 && v > 0.12f && (v < top || dx * dx + ((v - top) / 0.12f) * ((v - top) / 0.12f) < 1);
      if (pane) {
        const bool bar = std::abs(u - 0.5f) < 0.012f || std::abs(v - 0.45f) < 0.008f;
        return bar ? Grey(0.85f) : Mix({0.14f, 0.2f, 0.28f}, {0.48f, 0.56f, 0.66f}, (v - 0.12f) / 0.72f);
      }
      if (v > 0.88f && v < 0.93f) return Grey(0.78f);
      return Grey(v < 0.12f && v > 0.08f && std::abs(dx) < 1.3f ? 0.75f : 1.0f);
    }
    case TextureKind::CurtainWall: {
      // Floor-high glass between thin mullions over a spandrel band.
      if (v < 0.2f) return Grey(v > 0.17f ? 0.6f : 0.75f);
      if (std::fmod(u * 2, 1.0f) < 0.03f) return Grey(0.55f);
      // The power keeps the lower glass dark for longer: halfway up, the blend is only about 0.35.
      return Mix({0.2f, 0.32f, 0.45f}, {0.62f, 0.75f, 0.85f}, std::pow((v - 0.2f) / 0.8f, 1.5f));
    }
    case TextureKind::ShopFront: {
      // A shop window and its door over a plinth, a sign band above.
      if (v < 0.06f) return Grey(0.45f);
      if (v > 0.78f) return v < 0.95f ? Rgb{0.95f, 0.9f, 0.75f} : Grey(0.6f);
      const bool door = u > 0.64f && u < 0.88f && v < 0.7f;
      const bool window = u > 0.07f && u < 0.58f && v > 0.16f && v < 0.7f;
      if (door) return u > 0.66f && u < 0.86f && v > 0.1f && v < 0.66f ? Rgb{0.22f, 0.25f, 0.3f} : Grey(0.5f);
      if (window) return Mix({0.2f, 0.26f, 0.32f}, {0.62f, 0.68f, 0.72f}, (v - 0.16f) / 0.54f);
      return Grey(0.92f);
    }
    case TextureKind::None:
      break;
  }
  return Grey(1.0f);
}

// Adding 0.5 rounds to the nearest value instead of down; the clamp keeps the cast within 0..255.
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

TextureImage GenerateTexture(TextureKind kind, int size) {
  TextureImage img;
  img.size = size;
  img.rgba.resize(size_t(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at texel centres, so a size of 4 gives 0.125, 0.375, 0.625 and 0.875, and u and v
      // stay inside 0..1. Row 0 holds the lowest v, the sill end of the window patterns.
      const Rgb c = Sample(kind, (x + 0.5f) / size, (y + 0.5f) / size);
      uint8_t* p = &img.rgba[(size_t(y) * size + x) * 4];
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = 255;
    }
  return img;
}

}  // namespace eng
