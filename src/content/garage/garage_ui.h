#pragma once
// The two interface roots: `ui_game` over every canvas of the game screen,
// so that entering the garage hides (and lets go of) them all, and the
// garage canvas `ui_garage` above it.
#include <initializer_list>

#include "content/driving_controls/keyboard_controls.h"
#include "platform/core/game_object.h"

namespace game {
class Garage_controller;
class Upgrade_tuning;
}  // namespace game

namespace content::garage {

// The game screen's root over `canvases`, with its own canvas for the
// balances, the garage button (G), the part-found notice and the black fade.
eng::GameObject& BuildGameUi(game::Garage_controller& gc, std::initializer_list<eng::GameObject*> canvases);
// The garage canvas: header and balances, ratings, main screen, upgrades,
// tuning menus, shop and settings, each button with its key; built inactive.
eng::GameObject& BuildGarageUi(game::Garage_controller& gc, game::Upgrade_tuning& tuning);
// The tuning screen inside the garage canvas (tuning_ui.cpp).
// Its buttons' keys go to `keys`, the screens' set.
eng::GameObject& BuildTuningPanel(eng::GameObject& canvas, game::Upgrade_tuning& tuning, game::Garage_controller& gc,
                                  KeyboardControls& keys);

}  // namespace content::garage
