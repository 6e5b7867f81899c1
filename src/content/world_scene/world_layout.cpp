// The screen-ratio layout of the world: the garage's panels, the right-hand
// control panel of the game screen and the prompt window, wired by
// reference (the garage canvas is inactive, out of reach of name lookups).
#include "content/world_scene/world_parts.h"
#include "flow/UI_ratio_size.h"
#include "platform/core/transform.h"

namespace content::world {
namespace {

// The first object of that name under root, active or not.
eng::GameObject* FindUnder(eng::Transform& root, std::string_view name) {
  for (eng::Transform* child : root.children()) {
    if (child->gameObject().name == name) return &child->gameObject();
    if (eng::GameObject* found = FindUnder(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void BuildScreenLayout(eng::GameObject& gameScreen, eng::GameObject& garageCanvas) {
  auto* layout = eng::GameObject::Create("UI_ratio_size")->AddComponent<game::UI_ratio_size>();
  layout->ratio_type = 2;  // in the gaps between classes, the normal layout
  eng::Transform& garage = garageCanvas.transform();
  layout->Panel_upgrade_elements = FindUnder(garage, "Panel_upgrade_elements");
  layout->Panel_left_feature = FindUnder(garage, "Panel_left_feature");
  layout->Panel_buttons_group = FindUnder(garage, "Panel_buttons_group");
  layout->Panel_DOWN_mainpanel_garage = FindUnder(garage, "Panel_DOWN_mainpanel_garage");
  layout->int_shop_panel = FindUnder(garage, "int_shop_panel");
  layout->int_setting_panel = FindUnder(garage, "int_setting_panel");
  layout->Panel_right_control = FindUnder(gameScreen.transform(), "Panel_right_control");
}

}  // namespace content::world
