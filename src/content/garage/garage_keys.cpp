/*
 * Three components that check each frame and act on a button, a set of keys or a slider, skipping
 * references that are null.
 */
#include "content/garage/garage_keys.h"

#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace content::garage {

using eng::Input;
using eng::KeyCode;

namespace {
bool Usable(const eng::Selectable* s) { return s && s->gameObject().activeInHierarchy() && s->interactable; }
}  // namespace

void TopmostBack::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  for (const auto& back : backs)
    if (eng::Button* b = back.get(); Usable(b)) {
      if (b->onClick) b->onClick();
      // One press takes one step; without this the backs further down would click too.
      return;
    }
}

void CoveredKeys::Update() {
  bool covered = false;
  for (const auto& c : covers) covered = covered || (c && c->activeInHierarchy());
  // Touches the keys only when their state has to change.
  if (keys && keys->enabled() == covered) keys->SetEnabled(!covered);
}

void SliderKeys::Update() {
  if (!Usable(slider.get())) return;
  // Both keys in one frame cancel out to 0.
  const float d = (Input::GetKeyDown(KeyCode::Equals) ? step : 0.0f) - (Input::GetKeyDown(KeyCode::Minus) ? step : 0.0f);
  if (d != 0) slider->SetValue(slider->value() + d);
}

}  // namespace content::garage
