#include <cmath>

#include "ui_fixture.h"

using namespace eng;

// Screen rectangles of anchored, stretched, pivoted and scaled elements at
// the three screen shapes the game is laid out for.
TEST_F(UITest, AnchorsAndScalingAcrossScreenShapes) {
  struct Case {
    int w, h;
    float match;
    float scale;  // expected canvas scale
  };
  const Case cases[] = {
      {1920, 1080, 0, 1.0f},           {2400, 1080, 0, 1.25f},       {2048, 1536, 0, 2048.0f / 1920},
      {2400, 1080, 1, 1.0f},           {2048, 1536, 1, 1536.0f / 1080},
      {2400, 1080, 0.5f, std::sqrt(1.25f)},
  };
  // Top-right corner badge with a 20-unit margin, pivot at its corner.
  RectTransform* badge = Element("badge", {1, 1}, {1, 1}, {200, 100}, {-20, -20});
  badge->pivot = {1, 1};
  // Bottom bar stretched across, 10-unit margins, a fifth of the height.
  RectTransform* bar = Element("bar", {0, 0}, {1, 0.2f}, {0, 0});
  bar->Stretch({0, 0}, {1, 0.2f}, 10, 10, 10, 10);
  // A centred panel at 0.75 scale with a child in its lower-left corner.
  RectTransform* panel = Element("panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 400}, {100, 0});
  panel->transform().SetLocalScale({0.75f, 0.75f, 1});
  RectTransform* corner = Element("corner", {0, 0}, {0, 0}, {40, 40}, {20, 20}, &panel->gameObject());

  for (const Case& c : cases) {
    SetScreen(c.w, c.h);
    canvas->matchWidthOrHeight = c.match;
    std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
    ASSERT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << what;
    float s = c.scale, cw = c.w / s, ch = c.h / s;
    ExpectRect(badge->screenRect(), {(cw - 220) * s, (ch - 120) * s, 200 * s, 100 * s}, what + " badge");
    ExpectRect(bar->screenRect(), {10 * s, 10 * s, (cw - 20) * s, (ch * 0.2f - 20) * s}, what + " bar");
    float px = cw / 2 + 100, py = ch / 2;  // panel pivot, canvas units
    ExpectRect(panel->screenRect(), {(px - 300) * s, (py - 150) * s, 600 * s, 300 * s}, what + " panel");
    ExpectRect(corner->screenRect(), {(px - 300 + 0.75f * 0) * s, (py - 150) * s, 30 * s, 30 * s},
               what + " corner");
  }
}

// A needle turned about its pivot: 90 degrees about z takes its length from
// up to left; a half turn about y mirrors it (a needle set to (0, 180, z)).
TEST_F(UITest, RotationTurnsAboutThePivot) {
  struct Case {
    Vector3 euler;
    Rect want;
  };
  const Case cases[] = {
      {{0, 0, 0}, {955, 540, 10, 100}},
      {{0, 0, 90}, {860, 535, 100, 10}},
      {{0, 180, 0}, {955, 540, 10, 100}},
      {{0, 180, 90}, {960, 535, 100, 10}},
  };
  RectTransform* needle = Element("needle", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 100});
  needle->pivot = {0.5f, 0};
  for (const Case& c : cases) {
    needle->transform().SetLocalEulerAngles(c.euler);
    ExpectRect(needle->screenRect(), c.want, "euler z " + std::to_string(c.euler.z) + " y " + std::to_string(c.euler.y));
  }
}
