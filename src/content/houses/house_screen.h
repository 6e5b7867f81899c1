#pragma once
// The houses' canvas on the game screen: speech bubbles and plaques pinned
// over points of the world (hidden behind the camera and off screen), and
// the buy and answer buttons at the bottom centre, B on each. Bubbles keep
// clear of the mini-map and step aside from the hint prompt's window.
#include <functional>
#include <string_view>

#include "content/services/pinned_panel.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"

namespace eng {
class Button;
class Canvas;
class GameObject;
class Text;
class Transform;
}  // namespace eng

namespace content {
class KeyboardControls;
}

namespace content::houses {

struct HouseScreen {
  eng::Ref<eng::GameObject> root;
  eng::Ref<eng::Canvas> canvas;
  KeyboardControls* keys = nullptr;
  ScreenObstacles obstacles;  // what the bubbles keep clear of

  // Under the game screen's root ("ui_game") when there is one.
  static HouseScreen Make();

  // A white speech bubble standing on `speaker` (offset up to the head),
  // hidden at first, reading `text`; its label goes to `label`.
  eng::GameObject& Bubble(std::string_view name, eng::Transform& speaker, std::string_view text, eng::Text** label);
  // An owner's plaque label held on the wall at `plaque`, shown within a
  // few metres while the owned house is shown.
  eng::Text& Plaque(std::string_view name, eng::Transform& plaque);
  // A button at the bottom centre calling `click`, hidden at first; B
  // presses it while it shows. Its label is `label`.
  eng::Button& BottomButton(std::string_view name, std::function<void()> click, eng::Text** label);
};

}  // namespace content::houses
