#include "flow/UI_ratio_size_startmenu.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {
namespace {
// Panel scale by class: none (as designed), long, normal, pad.
constexpr float kScale[] = {1.0f, 0.9f, 1.0f, 1.1f};
}  // namespace

void UI_ratio_size_startmenu::Start() {
  preset_ = ratio_type;
  Update();
}

void UI_ratio_size_startmenu::Update() {
  const int type = watch_.Check(preset_, {display_ratio, screen_height, screen_width, ratio_type});
  if (type < 0) return;
  const float s = kScale[type];
  for (const auto& panel : {right_panel_main, right_panel_advice})
    if (eng::GameObject* p = panel.get()) p->transform().SetLocalScale({s, s, 1});
}

}  // namespace game
