// The screen-ratio layouts: the class of each screen size with and without a
// preset, what each class scales and moves, and layouts redone when the
// window changes shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "flow/UI_ratio_size.h"
#include "flow/UI_ratio_size_startmenu.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/screen.h"

namespace {

using eng::Vector3;
using game::UI_ratio_size;

// Sets a screen size, runs a frame and checks which class the layout chose, how it scaled the
// panels, where it put the prompt holder and what it logged. The class comes from width over
// height, and sizes that fall between two classes are decided by the preset. Screen size and log
// capture are global, so TearDown puts them back and Restart gives each table case an empty log
// count.
class RatioLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ClassValues::ResetAll();
    engine = std::make_unique<eng::Engine>();
    eng::log::StartCapture();
  }
  void TearDown() override {
    eng::log::StopCapture();
    engine.reset();
    // The size is static and would carry over to the next test; 1280x720 is the size every test
    // here leaves behind.
    eng::Screen::width = 1280;
    eng::Screen::height = 720;
  }
  void Restart() {
    TearDown();
    SetUp();
  }
  static void Size(int w, int h) {
    eng::Screen::width = w;
    eng::Screen::height = h;
  }
  static int LogLines() {
    const auto& lines = eng::log::Captured();
    // Whole-line matches count only the class names, so other messages the engine or layout logs
    // do not disturb the totals.
    return int(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l == "Long_display" || l == "Normal_display" || l == "Pad_display";
    }));
  }

  // The world's layout over fixture panels; the garage's shop panel left unset.
  UI_ratio_size& World(int preset) {
    // The layout gets no pointer to this object and finds it by name, so it must exist, under this
    // exact name, before the first frame.
    prompt = eng::GameObject::Create("UI_game_prompt");
    auto* layout = eng::GameObject::Create("layout")->AddComponent<UI_ratio_size>();
    // The same field takes the preset in and gives the chosen class back, so it has to be set
    // before the layout runs.
    layout->ratio_type = preset;
    layout->Panel_upgrade_elements = upgrade = eng::GameObject::Create("Panel_upgrade_elements");
    layout->Panel_buttons_group = buttons = eng::GameObject::Create("Panel_buttons_group");
    layout->Panel_right_control = right = eng::GameObject::Create("Panel_right_control");
    return *layout;
  }

  std::unique_ptr<eng::Engine> engine;
  eng::GameObject *prompt = nullptr, *upgrade = nullptr, *buttons = nullptr, *right = nullptr;
};

Vector3 Scale(const eng::GameObject* go) { return go->transform().localScale(); }

TEST_F(RatioLayoutTest, EachScreenSizeGetsItsClassAndLayout) {
  struct Case {
    int w, h, preset;
    int type;            // ratio_type afterwards
    const char* line;    // the log line, or none
    // The first three are panel scales, while the last is the prompt holder's local position.
    Vector3 upgrade, buttons, right, prompt;
  };
  const Vector3 one{1, 1, 1}, none{0, 0, 0};
  const Vector3 longUp{0.75f, 0.75f, 1}, longButtons{0.8f, 0.75f, 1}, longRight{0.8f, 0.8f, 1};
  const Vector3 padUp{1.1f, 1.1f, 1}, padButtons{1.15f, 1.15f, 1};
  const Vector3 longPrompt{-65, -36, 0}, padPrompt{40, 15, 0};
  // With the added 0.01, 2400x1080 gives 2.232 (long), 1920x1080 gives 1.788 (normal) and
  // 2048x1536 gives 1.343 (pad). 2160x1440 at 1.51 and 2040x1080 at 1.899 fall in the gaps: preset
  // 2 makes them normal, and preset 0 leaves everything unscaled and unlogged.
  const Case cases[] = {
      {2400, 1080, 0, 1, "Long_display", longUp, longButtons, longRight, longPrompt},
      {2560, 1080, 2, 1, "Long_display", longUp, longButtons, longRight, longPrompt},
      {1920, 1080, 0, 2, "Normal_display", one, one, one, none},
      {1280, 720, 0, 2, "Normal_display", one, one, one, none},
      {2048, 1536, 0, 3, "Pad_display", padUp, padButtons, one, padPrompt},
      {1024, 768, 2, 3, "Pad_display", padUp, padButtons, one, padPrompt},
      {2160, 1440, 0, 0, nullptr, one, one, one, none},  // in the gap, nothing preset: as designed
      {2160, 1440, 2, 2, "Normal_display", one, one, one, none},
      {2040, 1080, 0, 0, nullptr, one, one, one, none},
      {2040, 1080, 2, 2, "Normal_display", one, one, one, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " preset " + std::to_string(c.preset));
    Restart();
    Size(c.w, c.h);
    UI_ratio_size& layout = World(c.preset);
    engine->RunFrames(1);
    EXPECT_EQ(layout.ratio_type, c.type);
    EXPECT_FLOAT_EQ(layout.display_ratio, float(c.w) / float(c.h) + 0.01f);
    EXPECT_EQ(layout.screen_width, c.w);
    EXPECT_EQ(layout.UIgamePromt.get(), prompt);
    EXPECT_EQ(Scale(upgrade), c.upgrade);
    EXPECT_EQ(Scale(buttons), c.buttons);
    EXPECT_EQ(Scale(right), c.right);
    EXPECT_EQ(prompt->transform().localPosition(), c.prompt);
    EXPECT_EQ(LogLines(), c.line ? 1 : 0);
    if (c.line) {
      EXPECT_TRUE(eng::log::Contains(c.line));
    }
  }
}

TEST_F(RatioLayoutTest, AResizedWindowIsLaidOutAgainWhenItsClassChanges) {
  Size(1280, 720);
  UI_ratio_size& layout = World(2);
  engine->RunFrames(1);
  EXPECT_EQ(layout.ratio_type, 2);
  Size(2400, 1080);
  engine->RunFrames(2);
  EXPECT_EQ(layout.ratio_type, 1);
  EXPECT_EQ(Scale(upgrade), Vector3(0.75f, 0.75f, 1));
  Size(2160, 1440);  // in the gap: the preset decides, as a start there would
  engine->RunFrames(2);
  // The field held 1 just before, so this 2 comes from the preset remembered since the start, not
  // from the last class.
  EXPECT_EQ(layout.ratio_type, 2);
  EXPECT_EQ(Scale(upgrade), Vector3(1, 1, 1));
  Size(1920, 1080);  // same class: nothing applied, nothing logged
  engine->RunFrames(1);
  Size(0, 0);  // minimised
  engine->RunFrames(1);
  EXPECT_EQ(layout.ratio_type, 2);
  // Still the last real width: a 0x0 window is passed over, which also keeps the ratio from
  // dividing by zero.
  EXPECT_EQ(layout.screen_width, 1920);
  // One line each for the start, the long screen and the return to normal at 2160x1440; the last
  // two sizes add none.
  EXPECT_EQ(LogLines(), 3);
}

TEST_F(RatioLayoutTest, WithoutThePromptHolderTheLayoutSaysSoAndScalesThePanels) {
  Size(2400, 1080);
  // Built without World, so no prompt holder exists and the other panels stay unset; the one panel
  // given must still be scaled.
  auto* layout = eng::GameObject::Create("layout")->AddComponent<UI_ratio_size>();
  eng::GameObject* panel = eng::GameObject::Create("Panel_left_feature");
  layout->Panel_left_feature = panel;
  engine->RunFrames(1);
  EXPECT_TRUE(eng::log::Contains("no UI_game_prompt"));
  EXPECT_EQ(Scale(panel), Vector3(0.75f, 0.75f, 1));
}

TEST_F(RatioLayoutTest, TheStartMenuScalesItsRightPanelsByClass) {
  struct Case {
    int w, h;
    float scale;
  };
  for (const Case& c : {Case{2400, 1080, 0.9f}, Case{1920, 1080, 1.0f}, Case{2048, 1536, 1.1f}}) {
    SCOPED_TRACE(c.w);
    Restart();
    Size(c.w, c.h);
    auto* layout = eng::GameObject::Create("layout")->AddComponent<game::UI_ratio_size_startmenu>();
    layout->ratio_type = 2;
    layout->right_panel_main = eng::GameObject::Create("right_panel_main");
    layout->right_panel_advice = eng::GameObject::Create("right_panel_advice");
    engine->RunFrames(1);
    for (eng::GameObject* p : {layout->right_panel_main.get(), layout->right_panel_advice.get()})
      EXPECT_EQ(Scale(p), Vector3(c.scale, c.scale, 1));
    // Unlike the world's layout, the start menu's logs no class name.
    EXPECT_EQ(LogLines(), 0);
  }
}

}  // namespace
