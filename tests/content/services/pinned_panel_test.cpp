// A panel pinned over a point of the world keeps clear of an element in the
// screen's top left corner (the mini-map) and steps above or below one in the
// middle (the hint prompt): the placement rules over tables of cases, and a
// bubble over a speaker seen at the top left of a real view.
#include <gtest/gtest.h>

#include "content/services/pinned_panel.h"
#include "platform/core/core_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

using eng::Vector2;

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ClearOfCorner, APanelOverTheCornerMovesTheShorterWayOutRightOrDown) {
  // The mini-map of a 1080-high canvas: 360 square, 30 from the left and top.
  const eng::Rect corner{30, 690, 360, 360};
  constexpr float kMargin = 12;
  const Vector2 bubble{640, 200}, bottomCentre{0.5f, 0};
  struct Case {
    const char* what;
    Vector2 at, expected;
  };
  const Case cases[] = {
      {"clear of it", {1000, 500}, {1000, 500}},
      {"its left edge just over the right one", {700, 800}, {722, 800}},
      {"exactly the margin away", {722, 800}, {722, 800}},
      {"its top just into the bottom", {200, 600}, {200, 478}},
      {"deep over it, nearer the right", {300, 950}, {722, 950}},
      {"deep over it, nearer the bottom", {60, 700}, {60, 478}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vector2 at = content::ClearOfCorner(c.at, bubble, bottomCentre, corner, kMargin);
    EXPECT_FLOAT_EQ(at.x, c.expected.x);
    EXPECT_FLOAT_EQ(at.y, c.expected.y);
    const eng::Rect placed{at.x - bubble.x / 2, at.y, bubble.x, bubble.y};
    EXPECT_FALSE(Overlap(placed, corner));
  }
}

TEST(ClearingShift, APanelInTheWayMovesTheShorterWayUpOrDownThatStaysOnTheScreen) {
  struct Case {
    const char* what;
    float low, high, clearLow, clearHigh, want;
  };
  // Clear by 10, on a screen 1000 high.
  const Case cases[] = {
      {"below, apart", 100, 489, 500, 700, 0},
      {"above, apart", 711, 900, 500, 700, 0},
      {"overlapping its top: up is shorter", 650, 800, 500, 700, 60},
      {"overlapping its bottom: down is shorter", 300, 550, 500, 700, -60},
      {"up is shorter but leaves the screen: down", 600, 950, 500, 700, -460},
      {"down is shorter but leaves the screen: up", 150, 350, 200, 400, 260},
      {"neither fits: the shorter", 0, 1000, 500, 700, -510},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(content::ClearingShift(c.low, c.high, c.clearLow, c.clearHigh, 10, 1000), c.want);
  }
}

class PinnedPanelTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    eng::Screen::width = 1280;
    eng::Screen::height = 720;
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<eng::Camera>();
    eng::GameObject* root = eng::GameObject::Create("canvas");
    canvas = root->AddComponent<eng::Canvas>();
    canvas->matchWidthOrHeight = 1;
    eng::GameObject* map = eng::GameObject::Create("miniMap", &root->transform());
    miniMap = map->AddComponent<eng::RectTransform>();
    miniMap->Anchor({0, 1}, {360, 360}, {210, -210});
    miniMap->pivot = {0.5f, 0.5f};
    // A speaker up and to the left of the view's middle, 10 m ahead.
    speaker = eng::GameObject::Create("speaker");
    speaker->transform().SetPosition({-7, 2.5f, 10});
    eng::GameObject* panel = eng::GameObject::Create("bubble", &root->transform());
    bubble = panel->AddComponent<eng::RectTransform>();
    bubble->anchorMin = bubble->anchorMax = {0, 0};
    bubble->pivot = {0.5f, 0};
    bubble->sizeDelta = {640, 200};
    pin = panel->AddComponent<content::PinnedPanel>();
    pin->target = &speaker->transform();
    pin->canvas = canvas;
    pin->keepClearOf = miniMap;
  }
  eng::Canvas* canvas = nullptr;
  eng::RectTransform *miniMap = nullptr, *bubble = nullptr;
  eng::GameObject* speaker = nullptr;
  content::PinnedPanel* pin = nullptr;
};

TEST_F(PinnedPanelTest, ABubbleOverASpeakerAtTheTopLeftStaysClearOfTheMiniMapWhileItShows) {
  const eng::Vector3 seen = eng::Camera::main()->WorldToScreenPoint(speaker->transform().position());
  const float s = canvas->scaleFactor();
  ASSERT_TRUE(Overlap({seen.x - 320 * s, seen.y, 640 * s, 200 * s}, miniMap->screenRect()))
      << "pinned where it is seen, the bubble would cover the map";
  Frames(1);
  EXPECT_FALSE(Overlap(bubble->screenRect(), miniMap->screenRect()));

  miniMap->gameObject().SetActive(false);  // the big map open: nothing to keep clear of
  Frames(1);
  EXPECT_NEAR(bubble->anchoredPosition().x, seen.x / s, 0.01f);
  EXPECT_NEAR(bubble->anchoredPosition().y, seen.y / s, 0.01f);
}

}  // namespace
