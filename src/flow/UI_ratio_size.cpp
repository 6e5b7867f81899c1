/*
 * Update asks watch_ whether the screen's class has changed and, if so, uses the class number as
 * the index into the panel scales, the prompt positions and the log lines. Start looks up the
 * prompt's holder and then calls Update itself, so the first layout is done within Start.
 */
#include "flow/UI_ratio_size.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math/math.h"
#include "platform/core/transform.h"

namespace game {
namespace {

using eng::Vector3;
using Panel = eng::Ref<eng::GameObject> UI_ratio_size::*;

// Local scales by class: as designed (no class), long, normal, pad.
struct PanelLayout {
  Panel panel;
  // Indexed by screen_ratio::Class, so the order of the four entries must follow that enum.
  Vector3 scale[4];
};
constexpr Vector3 kOne{1, 1, 1};
const PanelLayout kPanels[] = {
    {&UI_ratio_size::Panel_upgrade_elements, {kOne, {0.75f, 0.75f, 1}, kOne, {1.1f, 1.1f, 1}}},
    {&UI_ratio_size::Panel_left_feature, {kOne, {0.75f, 0.75f, 1}, kOne, {1.1f, 1.1f, 1}}},
    {&UI_ratio_size::Panel_buttons_group, {kOne, {0.8f, 0.75f, 1}, kOne, {1.15f, 1.15f, 1}}},
    {&UI_ratio_size::Panel_DOWN_mainpanel_garage, {kOne, {1, 0.8f, 1}, kOne, kOne}},
    {&UI_ratio_size::int_shop_panel, {kOne, {0.8f, 0.8f, 1}, kOne, {1.03f, 1.1f, 1}}},
    {&UI_ratio_size::int_setting_panel, {kOne, {0.8f, 0.8f, 1}, kOne, {1.1f, 1.1f, 1}}},
    {&UI_ratio_size::Panel_right_control, {kOne, {0.8f, 0.8f, 1}, kOne, kOne}},
};
constexpr Vector3 kPromptPosition[] = {{0, 0, 0}, {-65, -36, 0}, {0, 0, 0}, {40, 15, 0}};
constexpr const char* kLogLine[] = {nullptr, "Long_display", "Normal_display", "Pad_display"};

}  // namespace

void UI_ratio_size::Start() {
  // The holder of the prompt window stays active, so the lookup finds it.
  UIgamePromt = eng::GameObject::Find("UI_game_prompt");
  if (!UIgamePromt) eng::Log("UI_ratio_size: no UI_game_prompt, the prompt window keeps its place");
  // Kept apart because Check overwrites ratio_type, while classifying needs the scene's own value
  // each time.
  preset_ = ratio_type;
  Update();
}

void UI_ratio_size::Update() {
  const int type = watch_.Check(preset_, {display_ratio, screen_height, screen_width, ratio_type});
  if (type < 0) return;
  // Scales are set outright, not multiplied, so going from long to pad and back gives 0.75 again
  // for Panel_left_feature.
  for (const PanelLayout& p : kPanels)
    if (eng::GameObject* go = (this->*p.panel).get()) go->transform().SetLocalScale(p.scale[type]);
  if (eng::GameObject* prompt = UIgamePromt.get()) prompt->transform().SetLocalPosition(kPromptPosition[type]);
  if (kLogLine[type]) eng::Log(kLogLine[type]);
}

}  // namespace game
