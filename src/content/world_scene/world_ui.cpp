// The world controller's screen furniture: the car-finder button (top left, under the mini-map),
// its error panel (top centre) and the horn button (right, under the view
// button). Keys work them on a desktop: T finds the car, H sounds the horn.
#include "content/driving_controls/control_widgets.h"
#include "content/driving_controls/keyboard_controls.h"
#include "content/world_scene/world_parts.h"
#include "flow/Game_controller.h"
#include "garage/Garage_controller.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace content::world {
namespace {

using eng::GameObject;
using widgets::Look;
using widgets::Shape;

constexpr eng::Color kFill{0.08f, 0.09f, 0.11f, 0.55f};
constexpr eng::Color kErrorFill{0.45f, 0.07f, 0.06f, 0.85f};

// Built with its English lines; the garage's refresh writes them in the
// player's language.
GameObject& ErrorPanel(GameObject& canvas, game::Garage_controller& garage) {
  GameObject& panel = widgets::Backdrop(canvas, "ui_panel_error_find_car",
                                        {Shape::Rounded, kErrorFill, {0.5f, 1}, {820, 190}, {0, -170}});
  GameObject* title = GameObject::Create("text_error_title", &panel.transform());
  title->AddComponent<eng::RectTransform>()->Stretch({0, 0.5f}, {1, 1}, 20, 4, 20, 10);
  garage.text_near_road1 = &widgets::Label(*title, "Failed to find the car", 52);
  GameObject* advice = GameObject::Create("text_error_advice", &panel.transform());
  advice->AddComponent<eng::RectTransform>()->Stretch({0, 0}, {1, 0.5f}, 20, 12, 20, 4);
  garage.text_near_road2 = &widgets::Label(*advice, "Come closer to the road", 40);
  return panel;
}

}  // namespace

GameObject& BuildWorldUi(game::Game_controller& controller, game::Garage_controller& garage) {
  GameObject* root = GameObject::Create("WorldControls");
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920, 1080};
  canvas->matchWidthOrHeight = 1.0f;
  auto* keys = root->AddComponent<KeyboardControls>();

  GameObject& finder = widgets::Backdrop(*root, "button_find_teleport_car",
                                         {Shape::Round, kFill, {0, 1}, {150, 150}, {110, -490}});  // under the mini-map
  widgets::Icon(finder, "ring", 0.55f);
  widgets::Icon(finder, "arrow", 0.3f, 90);
  auto* find = finder.AddComponent<eng::Button>();
  find->onClick = eng::Call(&controller, &game::Game_controller::ButtonTeleportMainCar);
  keys->Bind(find, eng::KeyCode::T);
  widgets::KeyHint(finder, "T");
  controller.button_find_teleport_car = &finder;

  // The buttons that stay on the right on foot and driving, in one panel
  // pivoting on the right edge, so the layout can scale them together.
  GameObject* right = GameObject::Create("Panel_right_control", &root->transform());
  auto* rightRect = right->AddComponent<eng::RectTransform>();
  rightRect->Anchor({1, 1}, {210, 400});
  rightRect->pivot = {1, 1};
  rightRect->SetAnchoredPosition({0, -165});
  GameObject& hornButton = widgets::Backdrop(*right, "button_horn",
                                             {Shape::Round, kFill, {0.5f, 1}, {130, 130}, {0, -105}});
  widgets::Icon(hornButton, "circle", 0.35f);
  widgets::Icon(hornButton, "ring", 0.6f);
  auto* horn = hornButton.AddComponent<eng::Button>();
  horn->onPress = eng::Call(&controller, &game::Game_controller::HornOn);
  horn->onRelease = eng::Call(&controller, &game::Game_controller::HornOff);
  keys->Bind(horn, eng::KeyCode::H);
  widgets::KeyHint(hornButton, "H");

  controller.ui_panel_error_find_car = &ErrorPanel(*root, garage);
  return *root;
}

}  // namespace content::world
