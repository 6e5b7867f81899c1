// The game screen's own furniture of the garage: the balances under the
// minimap's row (top centre), the garage button (G), the part-found notice
// and the full-screen black of the fade, drawn above every game canvas.
#include "content/garage/garage_sprites.h"
#include "content/garage/garage_ui.h"
#include "content/garage/ui_kit.h"
#include "garage/Garage_controller.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace content::garage {

using eng::GameObject;
using game::Garage_controller;
using namespace ui;

// Gathers the given canvases and a new garage canvas under one root, so switching ui_game switches
// the whole game screen. The texts, images and sprites the controller works with are handed to it
// as they are made.
GameObject& BuildGameUi(Garage_controller& gc, std::initializer_list<GameObject*> canvases) {
  GameObject* root = GameObject::Create("ui_game");
  // Every entry must point to a live object, as it is used without a check.
  for (GameObject* c : canvases) c->transform().SetParent(&root->transform(), false);
  GameObject* hud = GameObject::Create("ui_game_garage", &root->transform());
  auto* canvas = hud->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920, 1080};
  canvas->matchWidthOrHeight = 1.0f;
  canvas->sortingOrder = 5;  // over the driving and walking controls
  auto* keys = hud->AddComponent<KeyboardControls>();

  // The panel is 520 wide. The coin and its amount are placed from the left edge and end at 260,
  // the middle; the part icon and its count are placed from the middle, so neither pair runs into
  // the other.
  GameObject& balances = Panel(*hud, "balances", {{0.5f, 1}, {520, 80}, {0, -60}});
  Picture(balances, "coin", Art("coin"), {{0, 0.5f}, {56, 56}, {44, 0}});
  gc.text_money_ingame = &Label(balances, "text_money_ingame", "0", 44, {{0, 0.5f}, {180, 64}, {170, 0}},
                                eng::TextAnchor::MiddleLeft);
  Picture(balances, "part", Art("part"), {{0.5f, 0.5f}, {56, 56}, {40, 0}});
  gc.text_gold_parts_ingame = &Label(balances, "text_gold_parts_ingame", "0", 44, {{0.5f, 0.5f}, {150, 64}, {150, 0}},
                                     eng::TextAnchor::MiddleLeft);

  Buttons buttons{*keys};
  // Covers 510 to 290 from the right edge, which keeps it clear of the camera button of the
  // driving controls at 175 to 35.
  eng::Button& garage = buttons.Make(*hud, "button_garage", {{1, 1}, {220, 110}, {-400, -70}}, kButton,
                                     eng::Call(&gc, &Garage_controller::button_garage_enter), eng::KeyCode::G, "");
  Picture(garage.gameObject(), "icon", Art("garage"), {{0, 0.5f}, {70, 70}, {50, 0}});
  gc.text_garage_button = &Label(garage.gameObject(), "text_garage_button", "Garage", 40, {{0, 0.5f}, {130, 80}, {150, 0}});

  // Its top is 125 below the screen edge, just under the balances, which end at 100.
  GameObject& notice = Panel(*hud, "ui_panel_find_drop", {{0.5f, 1}, {560, 150}, {0, -200}}, {0.1f, 0.35f, 0.15f, 0.88f});
  gc.image_drop_panel = &Picture(notice, "image_drop_panel", Art("wheel3"), {{0, 0.5f}, {120, 120}, {85, 0}});
  gc.text_drop_unlock = &Label(notice, "text_drop_unlock", "unlocked !", 48, {{0, 0.5f}, {380, 100}, {350, 0}});
  gc.ui_panel_find_drop = &notice;
  gc.wheel03sprite = Art("wheel3");
  gc.wheel04sprite = Art("wheel4");
  gc.wheel05sprite = Art("wheel5");
  gc.wheel06sprite = Art("wheel6");
  gc.spoiler02sprite = Art("spoiler2");
  gc.spoiler03sprite = Art("spoiler3");

  // Made last so that it draws over its siblings on this canvas.
  GameObject* black = GameObject::Create("blackout_game", &hud->transform());
  black->AddComponent<eng::RectTransform>()->Stretch();
  gc.blackout_game = black->AddComponent<eng::Image>();
  // Starts fully black, so the game screen stays covered until the alpha is lowered.
  gc.blackout_game->color = {0, 0, 0, 1};
  // The image fills the screen even when it is transparent; as a raycast target it would swallow
  // each tap on the buttons below.
  gc.blackout_game->raycastTarget = false;
  gc.ui_game = root;
  return *root;
}

}  // namespace content::garage
