#pragma once
// Fits the start menu's right-hand panels to the screen: smaller on long
// phones, larger on tablets. It lays out on its first frame and again
// whenever the screen's class changes (a resized window, full screen).
#include "flow/screen_ratio.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class GameObject;
}

namespace game {

class UI_ratio_size_startmenu : public eng::Component {
 public:
  eng::Ref<eng::GameObject> right_panel_main, right_panel_advice;
  float display_ratio = 0;
  float screen_height = 0, screen_width = 0;
  int ratio_type = 0;  // 1 long, 2 normal, 3 pad; may be preset in the scene

  void Start() override;
  void Update() override;

 private:
  int preset_ = 0;
  screen_ratio::SizeWatch watch_;
};

}  // namespace game
