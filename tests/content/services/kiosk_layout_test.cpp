// The kiosk's display and the host's bubble step out of the way of the hint
// prompt's window while it shows (it stands where a near kiosk's display
// does), stay on the screen, and come back once it goes.
#include <gtest/gtest.h>

#include "content/services/rating_kiosk.h"
#include "content/world_scene/world_parts.h"
#include "flow/UIGame_promt.h"
#include "garage/Garage_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "world/bare_world.h"

namespace {

using eng::GameObject;
using eng::Rect;

// The comparisons are strict, so rectangles that only share an edge do not meet: spans 0 to 10 and
// 10 to 20 are apart.
bool Meet(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Fixes the screen at 1280 x 720, the height the bounds check below counts on.
class KioskLayout : public BareWorldTest {
 protected:
  void SetUp() override {
    BareWorldTest::SetUp();
    eng::Screen::width = 1280;
    eng::Screen::height = 720;
  }
};

// Records where both panels stand alone, opens the prompt, checks that they moved clear, then
// waits for it to close and expects the recorded places again.
TEST_F(KioskLayout, DisplayAndBubbleStandClearOfTheShownPrompt) {
  for (float distance : {3.5f, 5.0f, 6.4f}) {
    SCOPED_TRACE(::testing::Message() << distance << " m from the kiosk");
    // Objects are found by name below, so each distance starts from a fresh world with one kiosk.
    Restart();
    GameObject* garage = GameObject::Create("Garage_controller");
    garage->AddComponent<game::Garage_controller>();
    GameObject* screenRoot = GameObject::Create("ui_game");
    auto* canvas = screenRoot->AddComponent<eng::Canvas>();
    canvas->referenceResolution = {1920, 1080};
    // Scales by height alone: 720 / 1080, so 300 canvas units cover 200 pixels.
    canvas->matchWidthOrHeight = 1.0f;
    game::UIGame_promt& prompt = content::world::BuildPromptWindow(*screenRoot, *garage);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<eng::Camera>();
    camera->transform().SetPosition({0.4f, 1.7f, distance});
    camera->transform().LookAt({0.4f, 1.6f, 0});
    eng::Instantiate(content::RatingKiosk(), {0, 0, 0}, eng::Quat::identity);
    engine->RunSeconds(1);

    const auto rectOf = [](const char* name) { return GameObject::Find(name)->GetComponent<eng::RectTransform>(); };
    eng::RectTransform* display = rectOf("terminal_screen");
    eng::RectTransform* bubble = rectOf("bubble");
    // Taken before the prompt is asked for, as the places to return to.
    const Rect displayAlone = display->screenRect(), bubbleAlone = bubble->screenRect();

    game::UIGame_promt::prompt_nomber = 6;  // the lost car's
    game::UIGame_promt::prompt_active = true;
    // Half a second past the opening delay, so the window is up and the panels have had time to
    // move.
    engine->RunSeconds(game::UIGame_promt::kOpenDelay + 0.5);
    ASSERT_TRUE(prompt.prompt_window->activeSelf());
    const Rect window = prompt.prompt_window->GetComponent<eng::RectTransform>()->screenRect();
    // If the two did not meet to begin with, the checks below would prove nothing.
    EXPECT_TRUE(Meet(displayAlone, window)) << "the case: the display stands where the prompt does";
    for (eng::RectTransform* panel : {display, bubble}) {
      SCOPED_TRACE(panel->gameObject().name);
      const Rect r = panel->screenRect();
      EXPECT_FALSE(Meet(r, window));
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.y + r.height, 720);
    }
    EXPECT_FALSE(Meet(display->screenRect(), bubble->screenRect()));

    // Half a second of the showing time has already passed, which leaves that much for the panels
    // to return.
    engine->RunSeconds(game::UIGame_promt::kShownFor);
    ASSERT_FALSE(prompt.prompt_window->activeSelf());
    EXPECT_EQ(display->screenRect(), displayAlone);
    EXPECT_EQ(bubble->screenRect(), bubbleAlone);
  }
}

}  // namespace
