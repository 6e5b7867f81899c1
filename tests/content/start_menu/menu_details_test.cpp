// The start menu in detail: which names pass and how they are stored, the
// error fade, the dances, the camera's moves and the advice pages.
#include <filesystem>
#include <vector>

#include "menu_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"

namespace {

using game::Start_game;
using eng::Vector3;

// Length is counted in UTF-16 units, not in bytes or visible characters. "Ян" is four bytes but
// two units, so it is refused. An emoji is a surrogate pair, so it passes once a single letter
// brings it to three. Malformed bytes are stored as U+FFFD: the pair C0 AF becomes one mark, while
// the stray bytes FF and 80 become one each.
TEST_F(StartMenuTest, NamesOfThreeUtf16UnitsPassAndReadBackByteForByte) {
  // A real file is needed because the name has to survive closing the store. The process id keeps
  // test runs at the same time out of each other's file.
  const auto file = std::filesystem::temp_directory_path() / ("menu_names_" + std::to_string(::getpid()) + ".sqlite");
  struct Case {
    const char* name;
    std::string typed, stored;  // stored empty: refused
  };
  const std::string longName(5000, 'x');
  const Case cases[] = {
      {"two letters", "Ab", ""},
      {"three letters", "Abc", "Abc"},
      {"two Cyrillic letters in four bytes", "Ян", ""},
      {"three Cyrillic letters", "Яна", "Яна"},
      {"one emoji is two units", "😀", ""},
      {"an emoji and a letter are three", "😀a", "😀a"},
      {"three spaces pass untrimmed", "   ", "   "},
      {"quotes, backslash, percent and SQL", R"(O'Brien "Ace" \ %s '); DROP TABLE prefs;--)",
       R"(O'Brien "Ace" \ %s '); DROP TABLE prefs;--)"},
      {"5,000 characters", longName, longName},
      {"overlong, surrogate and out-of-range forms", "A\xC0\xAF" "b\xED\xA0\x80" "c\xF4\x90\x80\x80",
       "A\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD"},
      {"stray bytes", "\xFF\x80z", "\xEF\xBF\xBD\xEF\xBF\xBDz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: TearDown closes the store, the file is removed while nothing holds it,
    // and SetUp opens an in-memory store that Open then replaces with the new file.
    TearDown();
    std::filesystem::remove(file);
    SetUp();
    eng::Prefs::Open(file);
    Start_game& menu = Start();
    menu.ButtonNewGame();
    menu.ButtonChoose(1);
    menu.name_field->SetText(c.typed);
    menu.ButtonStartGame();
    Frames(1);
    if (c.stored.empty()) {
      EXPECT_FALSE(eng::Prefs::HasKey("playername_save"));
      EXPECT_TRUE(menu.input_error);
      EXPECT_TRUE(menu.input_error_text->activeSelf());
      EXPECT_EQ(Scene(), content::kStartMenuSceneIndex);
      continue;
    }
    EXPECT_EQ(Scene(), Start_game::kWorldScene);
    // Reopening makes the next read come from the file, not from values still held in memory.
    eng::Prefs::Close();
    eng::Prefs::Open(file);
    EXPECT_EQ(eng::Prefs::GetString("playername_save"), c.stored);
  }
  // The last case still has the file open, so it is closed before removal. SetUp then leaves an
  // engine for GoogleTest's own TearDown.
  TearDown();
  std::filesystem::remove(file);
  SetUp();
}

TEST_F(StartMenuTest, TheNameErrorHoldsATenthOfASecondThenFadesOutAndARepeatRestartsIt) {
  Start_game& menu = Start();
  menu.InputError();
  Seconds(0.09);
  EXPECT_TRUE(menu.input_error_text->activeSelf());
  EXPECT_EQ(menu.input_error_text_a, 1);
  Seconds(0.8);
  EXPECT_LT(menu.input_error_text_a, 0.6f);
  menu.InputError();  // mid-fade
  Seconds(0.09);
  EXPECT_EQ(menu.input_error_text_a, 1);
  Seconds(1.6);
  EXPECT_TRUE(menu.input_error) << "still fading at 1.69 s";
  Seconds(0.12);
  EXPECT_FALSE(menu.input_error);
  EXPECT_FALSE(menu.input_error_text->activeSelf());
  EXPECT_EQ(menu.input_error_text->GetComponent<eng::Text>()->color.g, 0.43f);
}

// The cases are the ends of each range: 0 to 10 gives the first dance, 11 to 20 the second and 21
// to 29 the third.
TEST_F(StartMenuTest, TheDrawPicksTheDanceAndItsParameterIsAShortPulse) {
  struct Case {
    int r;
    const char* parameter;
    const char* state;
  };
  const Case cases[] = {{0, "dance_1", "Dance 1"},  {10, "dance_1", "Dance 1"}, {11, "dance_2", "Dance 2"},
                        {20, "dance_2", "Dance 2"}, {21, "dance_3", "Dance 3"}, {29, "dance_3", "Dance 3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    Restart();
    Start_game& menu = Start();
    std::vector<std::pair<int, int>> draws;
    // Set before the choice, because the draw happens inside ButtonChoose. It records the bounds
    // asked for and returns the case's number.
    menu.draw = [&](int a, int b) {
      draws.emplace_back(a, b);
      return c.r;
    };
    menu.ButtonNewGame();
    menu.ButtonChoose(2);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0], std::make_pair(0, 30));
    EXPECT_TRUE(menu.Animator_woman->GetBool(c.parameter));
    Seconds(0.07);
    EXPECT_TRUE(menu.Animator_woman->GetBool(c.parameter));
    // By now 0.12 s have passed since the choice, so the pulse must end somewhere between 0.07 s
    // and 0.12 s. The dance state has to play on after its parameter has dropped.
    Seconds(0.05);
    EXPECT_FALSE(menu.Animator_woman->GetBool(c.parameter));
    EXPECT_TRUE(menu.Animator_woman->GetCurrentAnimatorStateInfo(0).IsName(c.state));
  }
}

TEST_F(StartMenuTest, TheCameraMovesToTheCloseUpIn51StepsKeepingItsRotation) {
  Start_game& menu = Start();
  menu.ButtonNewGame();
  // The frame lets the camera settle at the choice view, so the rotation read next is the one the
  // move must keep.
  Frames(1);
  const eng::Quaternion rotation = menu.Main_camera->transform().localRotation();
  menu.ButtonChoose(1);
  const Vector3 from = menu.camera_choosemenu_point->position(), to = menu.camera_man_point->position();
  int steps = 1;  // the first is made at once
  Vector3 last = menu.Main_camera->transform().position();
  // 80 frames are more than the 50 steps still to come, so the count also shows that the camera
  // stops after the 51st.
  for (int frame = 0; frame < 80; ++frame) {
    Frames(1);
    const Vector3 now = menu.Main_camera->transform().position();
    if (now != last) ++steps;
    last = now;
  }
  EXPECT_EQ(steps, 51);
  EXPECT_LT(eng::Vec3::Distance(last, to), 1e-5f);
  EXPECT_GT(eng::Vec3::Distance(from, to), 1.0f);
  const eng::Quaternion after = menu.Main_camera->transform().localRotation();
  // The absolute value of the dot product is compared with 1 because a quaternion and its negative
  // stand for the same rotation.
  EXPECT_NEAR(std::abs(after.w * rotation.w + after.x * rotation.x + after.y * rotation.y + after.z * rotation.z), 1,
              1e-6);
}

// The timer's two halves overlap at 25 s, where both moves are made in one frame. At 50 s neither
// is made, and the timer returns to 0 only on the frame that takes it past 50.
TEST_F(StartMenuTest, TheDriftMovesBothWaysAtExactly25sAndNeitherAt50s) {
  Start_game& menu = Start();
  eng::Transform& camera = menu.Main_camera->transform();
  // A quarter is exact in binary floating point, so 25 - dt + dt gives exactly 25 and the boundary
  // itself is hit.
  const float dt = 0.25f;
  auto step = [&](const Vector3& at, const eng::Transform& point) {
    return eng::Vec3::Lerp(at, point.position(), dt * Start_game::kDriftMoveRate);
  };
  menu.cam_move_timer = 25 - dt;
  const Vector3 before = camera.position();
  engine->RunFrames(1, dt);
  EXPECT_EQ(menu.cam_move_timer, 25);
  // The order counts, since two Lerps do not commute: the step towards point1 comes first, and the
  // step towards point0 starts from where that ended.
  const Vector3 both = step(step(before, *menu.camera_default_point1), *menu.camera_default_point0);
  EXPECT_LT(eng::Vec3::Distance(camera.position(), both), 1e-4f);

  menu.cam_move_timer = 50 - dt;
  const Vector3 held = camera.position();
  engine->RunFrames(1, dt);
  EXPECT_EQ(menu.cam_move_timer, 50) << "not reset until past 50 s";
  EXPECT_EQ(camera.position(), held);
  engine->RunFrames(1, dt);
  EXPECT_EQ(menu.cam_move_timer, 0);
}

TEST_F(StartMenuTest, OverADriftCycleTheAnglesStayBetweenTheTwoViews) {
  Start_game& menu = Start();
  const Vector3 a = menu.camera_default_point0->localEulerAngles(), b = menu.camera_default_point1->localEulerAngles();
  // 3100 frames at 1/60 s are about 51.7 s, so the run covers the full 50 s cycle and the timer's
  // return to 0.
  for (int frame = 0; frame < 3100; ++frame) {
    Frames(1);
    const Vector3 e = menu.Main_camera->transform().localEulerAngles();
    for (int k = 0; k < 3; ++k) {
      ASSERT_GE(e[k], std::min(a[k], b[k]) - 0.01f) << "frame " << frame << " axis " << k;
      ASSERT_LE(e[k], std::max(a[k], b[k]) + 0.01f) << "frame " << frame << " axis " << k;
    }
  }
}

// The button draws up to four times to find a page other than the one shown. With draws 0, 0, 2
// the start shows page 0, the first redraw repeats it and the second gives page 2: three draws in
// all. Four repeats in a row keep the old page, which makes five.
TEST_F(StartMenuTest, NextAdviceDrawsAnotherPageOrKeepsTheOnlyOne) {
  struct Case {
    const char* name;
    std::vector<std::string> pages;
    std::vector<int> draws;  // the start's draw first
    int shown;               // -1: the label stays empty
    int drawsMade;
  };
  const Case cases[] = {
      {"another page", {"p0", "p1", "p2"}, {0, 0, 2}, 2, 3},
      {"the same page four times keeps it", {"p0", "p1", "p2"}, {1, 1, 1, 1, 1}, 1, 5},
      {"a single page stays", {"only"}, {0, 0, 0, 0, 0}, 0, 5},
      {"no pages: nothing is read", {}, {}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Start() is not used here because it would run the first frame, where the first page is
    // drawn. The pages and the draw hook have to be in place before that.
    engine->LoadSceneNow(content::kStartMenuSceneIndex);
    Start_game& menu = Menu();
    menu.en_advices = c.pages;
    size_t next = 0;
    std::vector<std::pair<int, int>> ranges;
    menu.draw = [&](int a, int b) {
      ranges.emplace_back(a, b);
      // Extra calls get 0 and are still recorded, so drawing too often shows up as a wrong count
      // and not as a read past the list.
      return next < c.draws.size() ? c.draws[next++] : 0;
    };
    Frames(1);
    menu.ButtonNextAdvice();
    EXPECT_EQ(int(ranges.size()), c.drawsMade);
    for (const auto& r : ranges) EXPECT_EQ(r, std::make_pair(0, int(c.pages.size()))) << "every page can come";
    EXPECT_EQ(menu.text_advice->text(), c.shown < 0 ? "" : c.pages[c.shown]);
    if (c.shown >= 0) {
      EXPECT_EQ(menu.last_advice_nomber, c.shown);
    }
  }
}

}  // namespace
