// The maps on screen, on a canvas above every other game canvas: the
// mini-map in the top left corner (the view turned half a turn, so what
// lies ahead of the camera is up; a tap or M opens the big map), and the
// full-screen big map that a finger or the mouse drags, with a close button
// (M or Esc).
#include "content/driving_controls/control_widgets.h"
#include "content/driving_controls/keyboard_controls.h"
#include "content/world_scene/map_buttons.h"
#include "content/world_scene/map_image.h"
#include "content/world_scene/world_parts.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/MoveMap.h"

namespace content::world {
namespace {

using eng::GameObject;
using widgets::Shape;

constexpr float kMiniMapSize = 360;
constexpr eng::Color kFrame{0.08f, 0.09f, 0.11f, 0.8f};
constexpr eng::Color kBigMapBack{0.16f, 0.3f, 0.45f, 1};

GameObject& MapView(GameObject& parent, const char* name, const eng::Ref<eng::Camera>& view, float inset) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->AddComponent<eng::RectTransform>()->Stretch({0, 0}, {1, 1}, inset, inset, inset, inset);
  go->AddComponent<eng::RawImage>()->raycastTarget = false;
  go->AddComponent<MapImage>()->view = view;
  return *go;
}

}  // namespace

MapPanels BuildMapsUi(const MapViews& views) {
  GameObject* root = GameObject::Create("MapsCanvas");
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920, 1080};
  canvas->matchWidthOrHeight = 1.0f;
  canvas->sortingOrder = 100;
  auto* keys = root->AddComponent<KeyboardControls>();
  auto* buttons = root->AddComponent<MapButtons>();

  GameObject& mini = widgets::Backdrop(*root, "miniMap", {Shape::Rounded, kFrame, {0, 1},
                                       {kMiniMapSize, kMiniMapSize}, {30 + kMiniMapSize / 2, -30 - kMiniMapSize / 2}});
  GameObject& miniView = MapView(mini, "miniMapView", views.miniMapView, 8);
  miniView.transform().SetLocalEulerAngles({0, 0, 180});
  auto* open = mini.AddComponent<eng::Button>();
  open->onClick = eng::Call(buttons, &MapButtons::OpenBigMap);
  keys->Bind(open, eng::KeyCode::M);
  widgets::KeyHint(mini, "M");

  // Hidden from the start, so its drag records the camera's start when first shown.
  GameObject* big = GameObject::Create("bigMap", &root->transform());
  big->SetActive(false);
  big->AddComponent<eng::RectTransform>()->Stretch();
  auto* back = big->AddComponent<eng::Image>();
  back->color = kBigMapBack;  // takes the fingers that drag the map
  big->AddComponent<game::MoveMap>()->bigMapView = views.bigMapView;
  MapView(*big, "bigMapImage", views.bigMapView, 0).GetComponent<MapImage>()->fitToScreen = true;
  GameObject& closer = widgets::Backdrop(*big, "button_close_map", {Shape::Round, kFrame, {1, 1}, {130, 130}, {-100, -100}});
  widgets::Icon(closer, "arrow", 0.4f, 180);
  auto* close = closer.AddComponent<eng::Button>();
  close->onClick = eng::Call(buttons, &MapButtons::CloseBigMap);
  keys->Bind(close, eng::KeyCode::M, eng::KeyCode::Escape);
  widgets::KeyHint(closer, "M / Esc");

  buttons->miniMap = &mini;
  buttons->bigMap = big;
  return {&mini, big, root};
}

}  // namespace content::world
