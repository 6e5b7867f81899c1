#pragma once
// Fits the world's game screen to the screen: the garage panels and the
// right-hand control panel scale down on long phones and up on tablets, and
// the prompt window moves. It lays out on its first frame and again whenever
// the screen's class changes (a resized window, full screen), writing the
// class to the log. Panels not set are skipped.
#include "flow/screen_ratio.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class GameObject;
}

namespace game {

class UI_ratio_size : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Panel_upgrade_elements;
  eng::Ref<eng::GameObject> Panel_left_feature;
  eng::Ref<eng::GameObject> Panel_buttons_group;
  eng::Ref<eng::GameObject> Panel_DOWN_mainpanel_garage;
  eng::Ref<eng::GameObject> int_shop_panel;
  eng::Ref<eng::GameObject> int_setting_panel;
  eng::Ref<eng::GameObject> Panel_right_control;
  eng::Ref<eng::GameObject> UIgamePromt;  // found by the name "UI_game_prompt"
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
