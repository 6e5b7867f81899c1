/*
 * Creates the canvas the houses draw on and the panels placed on it. Make comes first, since it
 * supplies the root, canvas, keyboard controls and obstacles that the other methods use. Bubble
 * and Plaque pin a panel to a transform in the world, while BottomButton fixes one to the screen.
 * Bubbles and buttons start inactive and wait for their user to show them; a plaque is left active
 * and limited by distance instead.
 */
#include "content/houses/house_screen.h"

#include <string>

#include "content/driving_controls/keyboard_controls.h"
#include "content/garage/ui_kit.h"
#include "content/services/pinned_panel.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace content::houses {
namespace {

using eng::GameObject;
namespace ui = garage::ui;

constexpr eng::Color kBubbleFill{0.98f, 0.98f, 0.97f, 0.93f}, kBubbleInk{0.1f, 0.1f, 0.12f, 1};
constexpr eng::Color kPlaqueFill{0.55f, 0.42f, 0.2f, 0.92f}, kPlaqueInk{1.0f, 0.93f, 0.75f, 1};
constexpr float kPlaqueDistance = 14;  // metres: read like a sign by the door

}  // namespace

HouseScreen HouseScreen::Make() {
  GameObject* screenRoot = GameObject::Find("ui_game");
  GameObject* go = GameObject::Create("UI_houses", screenRoot ? &screenRoot->transform() : nullptr);
  auto* canvas = go->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920, 1080};
  // Scale follows the screen's height alone: on a screen 720 pixels high, a 120-unit button is 80
  // pixels tall whatever the width.
  canvas->matchWidthOrHeight = 1.0f;
  canvas->sortingOrder = -1;  // under the controls and the hint prompts
  return {go, canvas, go->AddComponent<KeyboardControls>(), ScreenObstacles::Find()};
}

GameObject& HouseScreen::Bubble(std::string_view name, eng::Transform& speaker, std::string_view text,
                                eng::Text** label) {
  GameObject& bubble = ui::Panel(*root, std::string(name), {{0, 0}, {640, 200}}, kBubbleFill);
  Pin(bubble, *canvas, speaker, {0, 2.05f, 0}, {0.5f, 0}, obstacles);
  *label = &ui::Label(bubble, "text_dialog", text, 30, {{0.5f, 0.5f}, {600, 180}}, eng::TextAnchor::MiddleCenter,
                      kBubbleInk);
  (*label)->settings.wrap = true;
  bubble.SetActive(false);
  return bubble;
}

eng::Text& HouseScreen::Plaque(std::string_view name, eng::Transform& plaque) {
  GameObject& panel = ui::Panel(*root, std::string(name), {{0, 0}, {420, 90}}, kPlaqueFill);
  // With no offset, a centred pivot and no obstacles, the panel stays over the plate instead of
  // stepping aside as bubbles do.
  Pin(panel, *canvas, plaque, {0, 0, 0}, {0.5f, 0.5f}, {}).maxDistance = kPlaqueDistance;
  eng::Text& label = ui::Label(panel, "text_plaque", "", 30, {{0.5f, 0.5f}, {400, 80}}, eng::TextAnchor::MiddleCenter,
                               kPlaqueInk);
  label.settings.wrap = true;
  return label;
}

eng::Button& HouseScreen::BottomButton(std::string_view name, std::function<void()> click, eng::Text** label) {
  // Dereferences keys, which is null in a default-made HouseScreen, so the screen must come from
  // Make.
  ui::Buttons buttons{*keys};
  // The place and the key are the same for each button made here, so two shown together would
  // overlap and share B.
  eng::Button& b = buttons.Make(*root, std::string(name), {{0.5f, 0}, {520, 120}, {0, 190}}, ui::kGreen,
                                std::move(click), eng::KeyCode::B, "");
  *label = &ui::Label(b.gameObject(), "text", "", 44, {{0.5f, 0.5f}, {480, 100}});
  b.gameObject().SetActive(false);
  return b;
}

}  // namespace content::houses
