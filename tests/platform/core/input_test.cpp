/*
 * Feeds a timed text script into the engine's input system and checks that keys, axes, buttons and
 * touches read back correctly as frames pass. A second test checks the parser's error messages.
 * Script times are seconds on the engine's clock, so each check depends on how far the frames
 * before it have run.
 */
#include "core_fixture.h"
#include "platform/core/input/scripted_input.h"

using namespace eng;

class InputTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The input system is given the address of script; TearDown drops the engine before this
    // fixture's members are destroyed.
    engine->System<InputSystem>().AddSource(&script);
  }
  ScriptedInput script;
};

TEST_F(InputTest, ScriptDrivesKeysAxesButtonsAndTouches) {
  std::string error;
  ASSERT_TRUE(script.Parse(R"(
    # walk forward, then tap
    0.0 key w down
    0.1 axis HorizontalJoystick -0.5
    0.2 touch 3 began 100 200
    0.25 touch 3 moved 110 200
    0.3 touch 3 ended 110 200
    0.4 button Jump down
    0.5 key w up
    0.6 text Зоя O'Hara "Ace" \ %s
    0.7 quit
  )", error)) << error;
  Frames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_GT(Input::GetAxis("Vertical"), 0.0f);
  EXPECT_LT(Input::GetAxis("Vertical"), 1.0f) << "smoothed towards 1";
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  // Stops at about 0.22 s: the axis and the start of the touch have arrived, the move at 0.25 has
  // not.
  engine->RunSeconds(0.2);
  EXPECT_FLOAT_EQ(Input::GetAxis("HorizontalJoystick"), -0.5f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  while (Time::unscaledTime < 0.25) Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From x 100 to 110. The delta belongs to a single frame, hence the loop above that stops at the
  // first frame reaching 0.25.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 10.0f);
  engine->RunSeconds(0.2);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetButton("Jump"));
  engine->RunSeconds(0.5);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "fell back to 0 within 1/3 s";
  EXPECT_TRUE(script.quitReached());
  const auto& events = script.events();
  // Quit is the last event, so the text line is the one before it.
  ASSERT_EQ(events[events.size() - 2].kind, ScriptedInput::Event::Kind::Text);
  EXPECT_EQ(events[events.size() - 2].name, "Зоя O'Hara \"Ace\" \\ %s") << "the rest of the line, as typed";
}

TEST(ScriptedInputParse, BadLinesAreReportedWithTheirNumber) {
  struct Case { const char* text; const char* error; };
  for (Case c : {Case{"1 key nosuchkey down", "line 1: unknown key 'nosuchkey'"},
                 Case{"\n\nfoo key w down", "line 3: expected a time in seconds"},
                 Case{"1 touch 0 wiggle 1 2", "line 1: unknown touch phase 'wiggle'"},
                 Case{"1 quit now", "line 1: unexpected 'now'"},
                 Case{"1 jump", "line 1: unknown event 'jump'"},
                 Case{"1 text   ", "line 1: expected: text WORDS"},
                 Case{"97.525 key w down\n# stop\n97.2 key w up", "line 3: time 97.2 is earlier than the event before it (97.525)"}}) {
    ScriptedInput s;
    std::string error;
    EXPECT_FALSE(s.Parse(c.text, error));
    EXPECT_EQ(error, c.error);
  }
}
