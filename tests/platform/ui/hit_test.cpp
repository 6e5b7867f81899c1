#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace eng;

// Touches go to the top-most raycast graphic: later siblings over earlier
// ones, children over parents, higher canvases over lower ones; graphics
// that are not raycast targets, hidden, or disabled are passed through.
TEST_F(UITest, HitTestingFollowsDrawOrderAndRaycastFlags) {
  Image* back = Square("back", {500, 500}, 400);
  Image* front = Square("front", {600, 500}, 200);
  Image* child = Square("child", {0, 0}, 50, &front->gameObject());  // at the front panel's centre
  child->rectTransform().anchorMin = child->rectTransform().anchorMax = {0.5f, 0.5f};
  Image* glass = Square("glass", {500, 500}, 100);
  glass->raycastTarget = false;
  Image* hidden = Square("hidden", {300, 500}, 100);
  hidden->gameObject().SetActive(false);
  Image* off = Square("off", {700, 300}, 100);
  off->SetEnabled(false);

  GameObject* overlayObject = GameObject::Create("Overlay");
  Canvas* overlay = overlayObject->AddComponent<Canvas>();
  overlay->sortingOrder = 5;
  GameObject* popupObject = GameObject::Create("popup", &overlayObject->transform());
  auto* popupRect = popupObject->AddComponent<RectTransform>();
  popupRect->Anchor({0, 0}, {100, 100}, {1500, 900});
  Image* popup = popupObject->AddComponent<Image>();
  Image* under = Square("under", {1500, 900}, 300);  // on the lower canvas

  struct Case {
    Vector2 point;
    Graphic* want;
    const char* why;
  };
  const Case cases[] = {
      {{400, 500}, back, "only the back panel"},
      {{660, 500}, front, "the later sibling is on top"},
      {{600, 500}, child, "a child is over its parent"},
      {{520, 500}, front, "the glass ignores touches; front is under it"},
      {{320, 500}, back, "a hidden element takes nothing"},
      {{750, 250}, nullptr, "a disabled image takes nothing"},
      {{1500, 900}, popup, "a higher canvas is over a lower one"},
      {{1600, 800}, under, "the lower canvas where the upper has nothing"},
      {{100, 100}, nullptr, "nothing there"},
  };
  ui().Layout();
  for (const Case& c : cases) EXPECT_EQ(ui().Raycast(c.point), c.want) << c.why;
}

// A button's label is drawn over the button but is no raycast target, so a
// finger on the label presses the button; a panel above a button blocks it.
TEST_F(UITest, ControlsAreFoundAboveTheGraphicHit) {
  Image* buttonImage = Square("button", {300, 300}, 200);
  auto* button = buttonImage->gameObject().AddComponent<Button>();
  RectTransform* label = Element("label", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &buttonImage->gameObject());
  label->gameObject().AddComponent<Text>()->SetText("OK");
  Image* blocker = Square("blocker", {380, 300}, 60);

  ui().Layout();
  EXPECT_EQ(ui().ControlAt({300, 300}), button) << "through the label";
  EXPECT_EQ(ui().ControlAt({380, 300}), nullptr) << "the blocker is on top";
  blocker->raycastTarget = false;
  ui().Layout();
  EXPECT_EQ(ui().ControlAt({380, 300}), button);
}
