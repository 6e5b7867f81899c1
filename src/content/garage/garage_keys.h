#pragma once
// Desktop keys of the garage beyond one key per button: Esc goes back one
// step (the topmost back shown: settings or shop, then the screen's back,
// then "to game"), the screen's keys rest while the shop or the settings lie
// over it, and − and + step the volume slider.
#include <vector>

#include "content/driving_controls/keyboard_controls.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class Button;
class GameObject;
class Slider;
}  // namespace eng

namespace content::garage {

// Esc clicks the first of `backs` that is shown and interactable.
class TopmostBack : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Button>> backs;  // topmost first
  void Update() override;
};

// `keys` work only while none of `covers` is shown.
class CoveredKeys : public eng::Component {
 public:
  eng::Ref<KeyboardControls> keys;
  std::vector<eng::Ref<eng::GameObject>> covers;
  void Update() override;
};

// − and + move the slider by `step` while it is shown.
class SliderKeys : public eng::Component {
 public:
  eng::Ref<eng::Slider> slider;
  float step = 0.1f;
  void Update() override;
};

}  // namespace content::garage
