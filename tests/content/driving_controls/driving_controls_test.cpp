/*
 * Plays scripted key and touch events into a running engine and checks what the on-screen driving
 * controls make of them. A test hands Play lines stamped with absolute times, steps frames with
 * Until to a moment between two events, and then reads GameControl's static fields, the hub or the
 * controls. Checks sit a little before or after an event, never on it, so the exact frame in which
 * it lands does not matter. The last test needs no input: it compares the controls' rectangles at
 * several screen sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/driving_controls/driving_controls.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/input/scripted_input.h"
#include "platform/core/time.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "vehicle/GameControl.h"

using namespace eng;
using game::GameControl;

// The engine is given the address of script, so script has to outlive it; TearDown destroys the
// engine while the fixture's members still exist.
class DrivingControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The throttle, steering and brake values are static and outlast an engine, so the class
    // values are reset before a new one is made.
    ClassValues::ResetAll();
    Input::Reset();
    // Set for every test because the size is static as well, and the screen-shape test leaves
    // another one behind.
    Screen::width = 1920;
    Screen::height = 1080;
    engine = std::make_unique<Engine>();
    engine->System<InputSystem>().AddSource(&script);
    hub = GameObject::Create("GameControl")->AddComponent<GameControl>();
    hub->controlMode = game::ControlMode::touch;
    controls = content::BuildDrivingControls(*hub);
    engine->RunFrames(1);
  }
  void TearDown() override { engine.reset(); }

  // A script that does not parse fails the test with the parser's message, but the ASSERT only
  // returns from Play; the calling test carries on.
  void Play(const std::string& text) {
    std::string error;
    ASSERT_TRUE(script.Parse(text, error)) << error;
  }
  // Runs frames until the script's clock passes t seconds.
  void Until(double t) {
    while (Time::unscaledTime < t) engine->RunFrames(1);
  }

  ScriptedInput script;
  std::unique_ptr<Engine> engine;
  GameControl* hub = nullptr;
  content::DrivingControls controls;
};

// What a control's press sets, and what its release puts back.
struct KeyCase {
  const char* key;
  // A pointer to member, so the table names a control without holding an object; the test applies
  // it to the fixture's own controls.
  Ref<GameObject> content::DrivingControls::*control;
  // A function, not a number, because the value has to be read afresh after the press and again
  // after the release.
  std::function<float()> value;
  float pressed, released;
};

TEST_F(DrivingControlsTest, EachKeyPressesAndReleasesItsControlExactlyOnce) {
  using C = content::DrivingControls;
  // Brake and left steering give -1 when pressed. The two switches are mapped to 1 and 0 so that
  // every row can be compared as a float.
  const std::vector<KeyCase> cases = {
      {"w", &C::throttle, [] { return GameControl::accelFwd; }, 1, 0},
      {"up", &C::throttle, [] { return GameControl::accelFwd; }, 1, 0},
      {"s", &C::brake, [] { return GameControl::accelBack; }, -1, 0},
      {"down", &C::brake, [] { return GameControl::accelBack; }, -1, 0},
      {"a", &C::steerLeft, [] { return GameControl::steerAmount; }, -1, 0},
      {"left", &C::steerLeft, [] { return GameControl::steerAmount; }, -1, 0},
      {"d", &C::steerRight, [] { return GameControl::steerAmount; }, 1, 0},
      {"right", &C::steerRight, [] { return GameControl::steerAmount; }, 1, 0},
      {"space", &C::handBrake, [] { return GameControl::brake ? 1.0f : 0.0f; }, 1, 0},
      {"leftshift", &C::boost, [] { return GameControl::shift ? 1.0f : 0.0f; }, 1, 0},
  };
  // Each row gets a second to itself. The first key goes down at 0.1 and is checked at 0.5, goes
  // up at 0.6 and is checked at 0.7; the next row starts at 1.1.
  double t = 0.1;
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    auto* button = (controls.*c.control)->GetComponent<HoldButton>();
    ASSERT_NE(button, nullptr);
    int presses = 0, releases = 0;
    const auto press = button->onPress, release = button->onRelease;
    // The wrappers count and then pass the call on, so the control still does its work and its
    // value can be checked alongside the count.
    button->onPress = [&presses, press] { ++presses; press(); };
    button->onRelease = [&releases, release] { ++releases; release(); };
    Play(std::to_string(t) + " key " + c.key + " down\n" + std::to_string(t + 0.5) + " key " + c.key + " up\n");
    Until(t + 0.4);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(c.value(), c.pressed);
    Until(t + 0.6);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(c.value(), c.released);
    // The wrappers refer to counters that end with this pass of the loop, so they must not stay on
    // the button. The next row may also use the same button, as "up" does after "w", and would
    // otherwise wrap the wrappers.
    button->onPress = press;
    button->onRelease = release;
    t += 1.0;
  }
}

TEST_F(DrivingControlsTest, RollingFromOneSteeringKeyToTheOtherSteersTheNewWay) {
  // Both changes land in the same frame.
  Play("0.1 key a down\n0.5 key a up\n0.5 key d down\n0.9 key d up\n0.9 key a down\n");
  Until(0.3);
  EXPECT_EQ(GameControl::steerAmount, -1.0f);
  Until(0.7);
  // If letting go of the left key cleared the steering after the right key had set it, this would
  // read 0. The swap at 0.9 tests the same thing the other way round.
  EXPECT_EQ(GameControl::steerAmount, 1.0f);
  Until(1.1);
  EXPECT_EQ(GameControl::steerAmount, -1.0f);
}

TEST_F(DrivingControlsTest, KeysActOnlyWhileTheirControlIsShown) {
  controls.vehicleControl->SetActive(false);
  // The second press has no release in the script, so w is still down when the control is hidden
  // at the end.
  Play("0.1 key w down\n0.3 key w up\n0.5 key w down\n");
  Until(0.2);
  EXPECT_EQ(GameControl::accelFwd, 0.0f) << "hidden throttle";
  // Shown again at about 0.2, while w is held from 0.1 to 0.3. Only a press that begins while the
  // control is visible may count, which is the one at 0.5.
  controls.vehicleControl->SetActive(true);
  Until(0.4);
  EXPECT_EQ(GameControl::accelFwd, 0.0f) << "a key held before the control showed does not press it";
  Until(0.6);
  EXPECT_EQ(GameControl::accelFwd, 1.0f);
  controls.vehicleControl->SetActive(false);
  engine->RunFrames(1);
  EXPECT_EQ(GameControl::accelFwd, 0.0f) << "hiding the throttle under a held key lets it go";
}

TEST_F(DrivingControlsTest, TappedControlsActOnTheKeysRelease) {
  // The hub offers the element button to a player standing at the boot.
  hub->main_game_car = GameObject::Create("car");
  hub->main_game_camera = GameObject::Create("Main Camera");
  hub->opencar_trigger_control = 1;
  controls.getIn->SetActive(true);
  Until(2.6);
  ASSERT_TRUE(controls.openElements->activeSelf());
  struct Case { const char* key; std::function<bool()> done; };
  double t = 2.7;
  // The element button first: getting in hides it.
  for (Case c : {Case{"e", [this] { return hub->open_element; }},
                 Case{"f", [] { return GameControl::driving; }}}) {
    SCOPED_TRACE(c.key);
    // For the first key: down at 2.7, still without effect at 2.85, up at 2.9, done by 2.95.
    // Acting on the press would already fail the earlier check.
    Play(std::to_string(t) + " key " + c.key + " down\n" + std::to_string(t + 0.2) + " key " + c.key + " up\n");
    Until(t + 0.15);
    EXPECT_FALSE(c.done());
    Until(t + 0.25);
    EXPECT_TRUE(c.done());
    t += 0.5;
  }
}

TEST_F(DrivingControlsTest, AFingerOnThePedalDrivesAsTheKeyDoes) {
  // The touch is aimed at wherever the layout puts the throttle, so moving the pedal does not
  // break the test.
  const Rect r = controls.throttle->GetComponent<RectTransform>()->screenRect();
  const Vector2 c = r.center();
  Play("0.1 touch 1 began " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n0.3 touch 1 ended " +
       std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
  Until(0.2);
  EXPECT_EQ(GameControl::accelFwd, 1.0f);
  Until(0.4);
  EXPECT_EQ(GameControl::accelFwd, 0.0f);
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x 100 and one starting at x 100 are apart.
bool Overlap(const Rect& a, const Rect& b) {
  return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

TEST_F(DrivingControlsTest, ControlsStayOnScreenAndApartOnPhoneAndDesktopShapes) {
  struct Shape { int w, h; };
  for (Shape s : {Shape{1920, 1080}, Shape{2340, 1080}, Shape{1280, 720}, Shape{1024, 768}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    // No frame runs between the resize and the reading of the rectangles, so screenRect has to
    // follow the new size at once.
    Screen::width = s.w;
    Screen::height = s.h;
    // Get-in and get-out share a place: they are never shown together.
    const std::vector<GameObject*> all = {controls.throttle, controls.brake, controls.steerLeft,
                                          controls.steerRight, controls.handBrake, controls.boost,
                                          controls.cameraSwitch, controls.getIn, controls.openElements};
    std::vector<Rect> rects;
    for (GameObject* go : all) rects.push_back(go->GetComponent<RectTransform>()->screenRect());
    // The inner loop starts at i + 1, so each pair is compared once and no control is compared
    // with itself.
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_GE(rects[i].min().x, 0) << all[i]->name;
      EXPECT_GE(rects[i].min().y, 0) << all[i]->name;
      EXPECT_LE(rects[i].max().x, s.w) << all[i]->name;
      EXPECT_LE(rects[i].max().y, s.h) << all[i]->name;
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j])) << all[i]->name << " and " << all[j]->name;
    }
  }
}
