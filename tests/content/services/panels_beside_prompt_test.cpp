// Panels pinned over the world (the kiosk's display and the host's bubble, a
// house bubble) step out of the way of the hint prompt's window while it
// shows (it stands where a near kiosk's display does), stay on the screen,
// and come back once it goes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "content/houses/house_screen.h"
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

bool Meet(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A camera `distance` m south of the origin looking north at head height,
// and the game screen with the hint prompt's window on a 1280 x 720 screen.
class PanelsBesidePrompt : public BareWorldTest {
 protected:
  void SetUp() override {
    BareWorldTest::SetUp();
    eng::Screen::width = 1280;
    eng::Screen::height = 720;
  }
  game::UIGame_promt& BuildScreen(float distance) {
    GameObject* garage = GameObject::Create("Garage_controller");
    garage->AddComponent<game::Garage_controller>();
    GameObject* screenRoot = GameObject::Create("ui_game");
    auto* canvas = screenRoot->AddComponent<eng::Canvas>();
    canvas->referenceResolution = {1920, 1080};
    canvas->matchWidthOrHeight = 1.0f;
    game::UIGame_promt& prompt = content::world::BuildPromptWindow(*screenRoot, *garage);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<eng::Camera>();
    camera->transform().SetPosition({0.4f, 1.7f, distance});
    camera->transform().LookAt({0.4f, 1.6f, 0});
    return prompt;
  }
  // Shows the lost car's prompt and checks that each of `panels` keeps off
  // its window, off the others and on the screen while it shows, and goes
  // back to where it stood once it goes. The first panel stood in its way.
  void ExpectClearOfThePrompt(game::UIGame_promt& prompt, std::initializer_list<eng::RectTransform*> panels) {
    std::vector<Rect> alone;
    for (eng::RectTransform* panel : panels) alone.push_back(panel->screenRect());
    game::UIGame_promt::prompt_nomber = 6;
    game::UIGame_promt::prompt_active = true;
    engine->RunSeconds(game::UIGame_promt::kOpenDelay + 0.5);
    ASSERT_TRUE(prompt.prompt_window->activeSelf());
    const Rect window = prompt.prompt_window->GetComponent<eng::RectTransform>()->screenRect();
    EXPECT_TRUE(Meet(alone.front(), window)) << "the case: the panel stands where the prompt does";
    for (eng::RectTransform* panel : panels) {
      SCOPED_TRACE(panel->gameObject().name);
      const Rect r = panel->screenRect();
      EXPECT_FALSE(Meet(r, window));
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.y + r.height, 720);
      for (eng::RectTransform* other : panels)
        if (other != panel) EXPECT_FALSE(Meet(r, other->screenRect())) << other->gameObject().name;
    }
    engine->RunSeconds(game::UIGame_promt::kShownFor);
    ASSERT_FALSE(prompt.prompt_window->activeSelf());
    int i = 0;
    for (eng::RectTransform* panel : panels) EXPECT_EQ(panel->screenRect(), alone[i++]) << panel->gameObject().name;
  }
};

TEST_F(PanelsBesidePrompt, KioskDisplayAndBubbleStandClearOfTheShownPromptAndOfEachOther) {
  for (float distance : {3.5f, 5.0f, 6.4f}) {
    SCOPED_TRACE(::testing::Message() << distance << " m from the kiosk");
    Restart();
    game::UIGame_promt& prompt = BuildScreen(distance);
    eng::Instantiate(content::RatingKiosk(), {0, 0, 0}, eng::Quat::identity);
    engine->RunSeconds(1);
    const auto rectOf = [](const char* name) { return GameObject::Find(name)->GetComponent<eng::RectTransform>(); };
    ExpectClearOfThePrompt(prompt, {rectOf("terminal_screen"), rectOf("bubble")});
  }
}

TEST_F(PanelsBesidePrompt, AHouseBubbleStandsClearOfTheShownPrompt) {
  for (float distance : {3.5f, 6.0f}) {
    SCOPED_TRACE(::testing::Message() << distance << " m from the speaker");
    Restart();
    game::UIGame_promt& prompt = BuildScreen(distance);
    GameObject* speaker = GameObject::Create("seller");
    content::houses::HouseScreen screen = content::houses::HouseScreen::Make();
    eng::Text* label = nullptr;
    GameObject& bubble = screen.Bubble("seller_bubble", speaker->transform(), "Hello!", &label);
    bubble.SetActive(true);
    engine->RunSeconds(1);
    ExpectClearOfThePrompt(prompt, {bubble.GetComponent<eng::RectTransform>()});
  }
}

}  // namespace
