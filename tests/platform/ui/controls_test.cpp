#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/control_kit.h"
#include "ui_fixture.h"

using namespace eng;

// Screen layout of the driving controls at 1920x1080 (canvas units = pixels):
// joystick on the left, a hold button (throttle) and a push button on the right.
class ControlKitTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Image* stickArea = Square("stick", {300, 300}, 400);
    stick = stickArea->gameObject().AddComponent<Joystick>();
    stick->radius = 100;
    Image* gas = Square("gas", {1600, 300}, 200);
    throttle = gas->gameObject().AddComponent<HoldButton>();
    throttle->onPress = [this] { ++presses; };
    throttle->onRelease = [this] { ++releases; };
    Image* hornImage = Square("horn", {1600, 700}, 150);
    horn = hornImage->gameObject().AddComponent<Button>();
    horn->onClick = [this] { ++clicks; };
    Image* padArea = Square("pad", {1000, 800}, 400);
    pad = padArea->gameObject().AddComponent<TouchPad>();
    pad->sensitivity = 0.5f;
  }
  Vector2 Axes() const { return {Input::GetAxis("HorizontalJoystick"), Input::GetAxis("VerticalJoystick")}; }

  Joystick* stick = nullptr;
  HoldButton* throttle = nullptr;
  Button* horn = nullptr;
  TouchPad* pad = nullptr;
  int presses = 0, releases = 0, clicks = 0;
};

TEST_F(ControlKitTest, HoldButtonPressAndReleaseCallEachOnce) {
  throttle->inputButton = "Throttle";
  Began(0, {1600, 300});
  Frame();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(Input::GetButton("Throttle"));
  for (int i = 0; i < 5; ++i) Frame();  // held, stationary
  Moved(0, {1650, 320});
  Frame();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 0);
  Ended(0, {1650, 320});
  Frame();
  Frame();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(Input::GetButton("Throttle"));
}

// Joystick: the finger's offset over the radius, clamped to the unit circle,
// and back to zero on release.
TEST_F(ControlKitTest, JoystickFeedsAxesAndReturnsToZero) {
  struct Step {
    Vector2 finger;
    Vector2 want;
  };
  const Step steps[] = {
      {{350, 300}, {0.5f, 0}}, {{300, 200}, {0, -1}}, {{300 + 300, 300 + 400}, {0.6f, 0.8f}}, {{302, 301}, {0, 0}}};
  Began(4, {300, 300});
  Frame();
  for (const Step& s : steps) {
    Moved(4, s.finger);
    Frame();
    EXPECT_NEAR(Axes().x, s.want.x, 1e-4f);
    EXPECT_NEAR(Axes().y, s.want.y, 1e-4f);
  }
  Moved(4, {380, 300});
  Frame();
  Ended(4, {380, 300});
  Frame();
  EXPECT_EQ(Axes(), Vector2(0, 0));
}

TEST_F(ControlKitTest, TwoFingersDriveJoystickAndButtonAtOnce) {
  Began(0, {300, 300});
  Began(1, {1600, 300});
  Frame();
  Moved(0, {300, 380});
  Frame();
  EXPECT_NEAR(Axes().y, 0.8f, 1e-4f);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(throttle->isPressed());
  // Lifting the button finger leaves the stick alone, and the other way round.
  Ended(1, {1600, 300});
  Frame();
  EXPECT_EQ(releases, 1);
  EXPECT_NEAR(Axes().y, 0.8f, 1e-4f);
  Ended(0, {300, 380});
  Frame();
  EXPECT_EQ(Axes(), Vector2(0, 0));
  EXPECT_EQ(presses, 1);
}

TEST_F(ControlKitTest, FingerStartingOnAButtonNeverMovesTheJoystick) {
  Began(2, {1600, 300});
  Frame();
  Moved(2, {350, 300});  // slides over onto the stick
  Frame();
  EXPECT_EQ(Axes(), Vector2(0, 0));
  // A second finger on the held stick is ignored too.
  Began(3, {300, 300});
  Frame();
  Moved(3, {400, 300});
  Frame();
  EXPECT_NEAR(Axes().x, 1.0f, 1e-4f);
  Began(5, {250, 300});
  Frame();
  Moved(5, {200, 300});
  Frame();
  EXPECT_NEAR(Axes().x, 1.0f, 1e-4f) << "the stick keeps its first finger";
  Ended(2, {350, 300});
  Frame();
  EXPECT_EQ(releases, 1) << "the button's finger lifted off the button still releases it";
}

// Click only when the finger lifts over the button; nothing while it is not
// interactable; a method bound with an argument, skipped once its target is gone.
TEST_F(ControlKitTest, ButtonClicksOnReleaseOverIt) {
  struct Counter : Component {
    int total = 0;
    void Add(int n) { total += n; }
  };
  GameObject* holder = GameObject::Create("holder");
  auto* counter = holder->AddComponent<Counter>();
  horn->onPress = Call(counter, &Counter::Add, 10);
  struct Case {
    Vector2 down, up;
    bool interactable;
    int clicks;
  };
  const Case cases[] = {
      {{1600, 700}, {1610, 690}, true, 1},
      {{1600, 700}, {1000, 100}, true, 0},
      {{1600, 700}, {1600, 700}, false, 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    horn->interactable = c.interactable;
    Began(0, c.down);
    Frame();
    Moved(0, c.up);
    Frame();
    Ended(0, c.up);
    Frame();
    EXPECT_EQ(clicks, c.clicks);
  }
  EXPECT_EQ(counter->total, 20);
  Destroy(holder);
  Frame();
  horn->interactable = true;
  Began(0, {1600, 700});
  Frame();  // the bound call finds no target and does nothing
  Ended(0, {1600, 700});
  Frame();
}

// Touch pad: this frame's movement in canvas units times the sensitivity,
// zero while the finger rests and after it lifts.
TEST_F(ControlKitTest, TouchPadFeedsCameraAxesFromDrags) {
  SetScreen(3840, 2160);  // two pixels per canvas unit
  Began(7, {2000, 1600});
  Frame();
  Moved(7, {2040, 1580});
  Frame();
  EXPECT_NEAR(Input::GetAxis("Camera X"), 10.0f, 1e-4f);
  EXPECT_NEAR(Input::GetAxis("Camera Y"), -5.0f, 1e-4f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Camera X"), 0.0f);
  Moved(7, {2020, 1580});
  Frame();
  EXPECT_NEAR(Input::GetAxis("Camera X"), -5.0f, 1e-4f);
  Ended(7, {2020, 1580});
  Frame();
  EXPECT_EQ(Input::GetAxis("Camera X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Camera Y"), 0.0f);
}

// Hiding a held control lets its finger go: the hold button releases once
// and the joystick falls back to zero.
TEST_F(ControlKitTest, HidingHeldControlsReleasesThem) {
  Began(0, {1600, 300});
  Began(1, {300, 300});
  Frame();
  Moved(1, {300, 400});
  Frame();
  throttle->gameObject().SetActive(false);
  stick->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(Axes(), Vector2(0, 0));
  Ended(0, {1600, 300});
  Ended(1, {300, 400});
  Frame();
  EXPECT_EQ(releases, 1);
}

// The mouse works as a finger when the input source gives no touch for it.
TEST_F(ControlKitTest, MouseActsAsOneFinger) {
  Push([](InputEvents& e) {
    e.MouseMoved({1600, 300});
    e.MouseButton(0, true);
  });
  Frame();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(ui().IsPointerOverUI(UISystem::kMouseFinger));
  Push([](InputEvents& e) { e.MouseButton(0, false); });
  Frame();
  EXPECT_EQ(releases, 1);
  // Given also as a touch, it is not counted twice.
  Push([](InputEvents& e) {
    e.MouseButton(0, true);
    e.TouchBegan(0, {1600, 300});
  });
  Frame();
  EXPECT_EQ(presses, 2);
  Push([](InputEvents& e) {
    e.MouseButton(0, false);
    e.TouchEnded(0, {1600, 300});
  });
  Frame();
  EXPECT_EQ(releases, 2);
}
