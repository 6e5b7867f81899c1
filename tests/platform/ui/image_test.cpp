/*
 * Checks the geometry an image emits by building it straight into a draw list and comparing the
 * bounding box of the vertices with the expected area. One image is reused for a table of fill and
 * slice settings, so every setting is written again for each case.
 */
#include <algorithm>

#include "platform/ui/draw_list.h"
#include "ui_fixture.h"

using namespace eng;

namespace {
Rect Bounds(const DrawList& list) {
  // The limits start inverted so that the first vertex replaces both. An empty list would leave a
  // negative size, so the caller handles that case first.
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const UIVertex& v : list.vertices()) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

// Fills cover the filled part of a 200x100 image at (100, 100); a sliced
// sprite keeps its corners and covers the whole rectangle with nine quads.
TEST_F(UITest, ImageFillsAndSlicesCoverTheRightArea) {
  struct Case {
    ImageType type;
    FillMethod method;
    float amount;
    bool fromEnd;
    const char* sprite;
    // Zero means the count is not checked, as for the radial fill, where only the covered area
    // matters.
    size_t quads;
    Rect covers;
  };
  const Case cases[] = {
      {ImageType::Simple, FillMethod::Horizontal, 1, false, nullptr, 1, {0, 50, 200, 100}},
      {ImageType::Filled, FillMethod::Horizontal, 0.25f, false, nullptr, 1, {0, 50, 50, 100}},
      {ImageType::Filled, FillMethod::Horizontal, 0.25f, true, nullptr, 1, {150, 50, 50, 100}},
      {ImageType::Filled, FillMethod::Vertical, 0.5f, false, nullptr, 1, {0, 50, 200, 50}},
      {ImageType::Filled, FillMethod::Radial360, 0.25f, false, nullptr, 0, {100, 100, 100, 50}},  // top-right quarter
      {ImageType::Filled, FillMethod::Horizontal, 0, false, nullptr, 0, {0, 0, 0, 0}},
      {ImageType::Sliced, FillMethod::Horizontal, 1, false, "rounded", 9, {0, 50, 200, 100}},
  };
  // The expected areas put the image's centre at (100, 100), so it spans x 0 to 200 and y 50 to
  // 150. A quarter filled from the end starts at 200 - 50 = 150.
  RectTransform* rt = Element("image", {0, 0}, {0, 0}, {200, 100}, {100, 100});
  Image* image = rt->gameObject().AddComponent<Image>();
  for (const Case& c : cases) {
    image->type = c.type;
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    image->fillFromEnd = c.fromEnd;
    image->sprite = c.sprite ? SpriteLibrary::Get(c.sprite) : nullptr;
    DrawList list;
    image->Build(list, rt->placement());
    if (c.covers.width == 0) {
      EXPECT_TRUE(list.vertices().empty());
      continue;
    }
    if (c.quads) {
      EXPECT_EQ(list.quadCount(), c.quads);
    }
    ExpectRect(Bounds(list), c.covers, "fill " + std::to_string(c.amount));
  }
}
