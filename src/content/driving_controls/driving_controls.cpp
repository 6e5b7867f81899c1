/*
 * Builds the driving controls as a tree of UI objects and returns references to them.
 * BuildDrivingControls makes the canvas and its KeyboardControls, joins them with the hub in a
 * Builder, lets BuildDrivingPanel fill the panel, then adds two buttons on the canvas root.
 * Controls made through Hold or Tap carry a bound hub method as their handler, and the same
 * control is registered with the keys, so touch and keyboard end in one handler. The nitro button
 * is the exception: its handler is filled in later by AddNitro.
 */
#include "content/driving_controls/driving_controls.h"

#include <string_view>

#include "content/driving_controls/control_widgets.h"
#include "content/driving_controls/keyboard_controls.h"
#include "platform/core/input/key_code.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "vehicle/GameControl.h"

namespace content {
namespace {

using eng::GameObject;
using eng::KeyCode;
using game::GameControl;
using widgets::Look;
using widgets::Shape;

// An alpha below 1 lets the scene show through the backdrops; the two opaque colours are for an
// icon and a label drawn on top of them.
constexpr eng::Color kPedal{0.12f, 0.13f, 0.15f, 0.7f};
constexpr eng::Color kRed{0.55f, 0.08f, 0.06f, 0.7f};
constexpr eng::Color kBoost{0.85f, 0.45f, 0.05f, 0.75f};
constexpr eng::Color kNitro{0.1f, 0.3f, 0.75f, 0.8f};
constexpr eng::Color kNitroFlame{1.0f, 0.6f, 0.15f, 1};
constexpr eng::Color kAction{0.1f, 0.45f, 0.2f, 0.8f};
constexpr eng::Color kAmber{0.95f, 0.75f, 0.2f, 1};

// Reference layout 1920 × 1080, scaled by the screen height; positions are
// of each control's centre from its corner of the screen.
constexpr eng::Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kTopRight{1, 1}, kRight{1, 0.5f},
    kBottom{0.5f, 0};

// Carries what each control needs while the tree is built. It holds references and lives only for
// the BuildDrivingControls call.
struct Builder {
  GameControl& hub;
  KeyboardControls& keys;
  bool showKeys;

  // A held control calling `press` when a finger (or key) comes down and
  // `release` when it lifts.
  template <class... P, class A>
  GameObject& Hold(GameObject& parent, const char* name, const Look& look, void (GameControl::*method)(P...),
                   A pressed, A released, std::string_view hint, KeyCode key, KeyCode alt) {
    GameObject& go = widgets::Backdrop(parent, name, look);
    auto* b = go.AddComponent<eng::HoldButton>();
    // Both values are fixed here. The left arrow, for example, sends -1 when pressed and 0 when
    // released. They share the type A, so write -1.0f with 0.0f, never -1 with 0.0f.
    b->onPress = eng::Call(&hub, method, pressed);
    b->onRelease = eng::Call(&hub, method, released);
    Finish(go, b, hint, key, alt);
    return go;
  }
  // A tapped control calling `method` when the finger lifts over it.
  GameObject& Tap(GameObject& parent, const char* name, const Look& look, void (GameControl::*method)(),
                  std::string_view hint, KeyCode key) {
    GameObject& go = widgets::Backdrop(parent, name, look);
    auto* b = go.AddComponent<eng::Button>();
    // Only onClick is set, so a key bound to this control acts when it is let go, not when it goes
    // down.
    b->onClick = eng::Call(&hub, method);
    Finish(go, b, hint, key, KeyCode::None);
    return go;
  }
  // Keys are bound whether or not hints are shown. Bind ignores KeyCode::None, so a control can
  // show a hint without owning a key.
  void Finish(GameObject& go, eng::PointerTarget* control, std::string_view hint, KeyCode key, KeyCode alt) {
    keys.Bind(control, key, alt);
    if (showKeys) widgets::KeyHint(go, hint);
  }
};

void BuildDrivingPanel(Builder& b, GameObject& panel, DrivingControls& out) {
  const float half = 0.5f;
  // Positions are centres: at 230 wide, the left arrow covers x 50 to 280 and the right one 310 to
  // 540, leaving a gap of 30 between the thumbs' targets.
  out.steerLeft = &b.Hold(panel, "steer_left", {Shape::Round, kPedal, kBottomLeft, {230, 230}, {165, 175}},
                          &GameControl::VehicleSteer, -1.0f, 0.0f, "A / ←", KeyCode::A, KeyCode::LeftArrow);
  // One arrow picture serves all directions: unturned it points right, 90 is up, 180 left and -90
  // down.
  widgets::Icon(*out.steerLeft, "arrow", half, 180);
  out.steerRight = &b.Hold(panel, "steer_right", {Shape::Round, kPedal, kBottomLeft, {230, 230}, {425, 175}},
                           &GameControl::VehicleSteer, 1.0f, 0.0f, "D / →", KeyCode::D, KeyCode::RightArrow);
  widgets::Icon(*out.steerRight, "arrow", half);

  out.throttle = &b.Hold(panel, "throttle", {Shape::Rounded, kPedal, kBottomRight, {200, 340}, {-160, 210}},
                         &GameControl::VehicleAccelForward, 1.0f, 0.0f, "W / ↑", KeyCode::W, KeyCode::UpArrow);
  widgets::Icon(*out.throttle, "arrow", 0.4f, 90);
  // Both pedals stand 40 above the screen edge: 160 - 240 / 2 here and 210 - 340 / 2 for the
  // throttle. Keep that sum when changing a height.
  out.brake = &b.Hold(panel, "brake", {Shape::Rounded, kPedal, kBottomRight, {200, 240}, {-390, 160}},
                      &GameControl::VehicleAccelBack, -1.0f, 0.0f, "S / ↓", KeyCode::S, KeyCode::DownArrow);
  widgets::Icon(*out.brake, "arrow", 0.45f, -90);

  out.handBrake = &b.Hold(panel, "hand_brake", {Shape::Round, kRed, kBottomRight, {150, 150}, {-390, 385}},
                          &GameControl::VehicleHandBrake, true, false, "Space", KeyCode::Space, KeyCode::None);
  widgets::Label(*out.handBrake, "P", 64);
  out.boost = &b.Hold(panel, "boost", {Shape::Round, kBoost, kBottomRight, {150, 150}, {-160, 490}},
                      &GameControl::VehicleShift, true, false, "Shift", KeyCode::LeftShift, KeyCode::RightShift);
  widgets::Icon(*out.boost, "star", half);

  out.dials = BuildDials(panel);

  // The nitro beside the boost; the driving rig binds it to the car's nitro.
  GameObject& nitro = widgets::Backdrop(panel, "nitro_button", {Shape::Round, kNitro, kBottomRight, {150, 150}, {-345, 560}});
  widgets::Icon(nitro, "flame", 0.55f, 0, kNitroFlame);
  // Tap is not used because no hub method belongs to this button. KeyboardControls reads the
  // handler at the moment of the press, so N works with an onPress assigned after this binding.
  b.Finish(nitro, nitro.AddComponent<eng::Button>(), "N", KeyCode::N, KeyCode::None);
  out.nitroButton = &nitro;
  // Its bar above the dials: the burst draining, then the reload filling.
  GameObject& bar = widgets::Backdrop(panel, "nitro_panel", {Shape::Rounded, kPedal, kBottom, {440, 40}, {0, 330}});
  // The bar only displays, so it must not catch fingers meant for something else.
  bar.GetComponent<eng::Image>()->raycastTarget = false;
  GameObject* line = GameObject::Create("nitro_panel_line", &bar.transform());
  auto* lineRect = line->AddComponent<eng::RectTransform>();
  lineRect->Stretch({0, 0}, {1, 1}, 8, 8, 8, 8);
  // Scaling happens about the pivot. With a centred one the line would shrink from both ends
  // instead of towards the left.
  lineRect->pivot = {0, 0.5f};
  auto* fill = line->AddComponent<eng::Image>();
  fill->SetSprite(eng::SpriteLibrary::Get("rounded_small"));
  fill->color = {0.3f, 0.7f, 1.0f, 0.95f};
  fill->raycastTarget = false;
  out.nitroPanel = &bar;
  out.nitroBar = line;

  // The driving camera reads the C key itself, so the key is only shown here.
  out.cameraSwitch = &b.Tap(panel, "camera_switch", {Shape::Round, kPedal, kTopRight, {140, 140}, {-105, -105}},
                            &GameControl::CameraSwitch, "C", KeyCode::None);
  widgets::Icon(*out.cameraSwitch, "ring", 0.4f);
  widgets::Icon(*out.cameraSwitch, "circle", 0.16f);

  // Shares the F key and its place on the screen with the get-in button, so the two must not be
  // shown together. The key reaches only the one that is active.
  out.getOut = &b.Tap(panel, "button_outcar", {Shape::Rounded, kAction, kRight, {240, 100}, {-200, 150}},
                      &GameControl::GetOutVehicle, "F", KeyCode::F);
  widgets::Icon(*out.getOut, "arrow", 0.5f, 180);
  out.getOut->SetActive(false);
}

}  // namespace

DrivingControls BuildDrivingControls(GameControl& hub, const DrivingControlsOptions& options) {
  DrivingControls out;
  GameObject* root = GameObject::Create("DrivingControls");
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920, 1080};
  // A value of 1 scales by height alone: on a screen 2160 high each unit is two pixels, whatever
  // the width, and wider screens only move the corners apart.
  canvas->matchWidthOrHeight = 1.0f;
  auto* keys = root->AddComponent<KeyboardControls>();
  out.canvas = root;
  Builder b{hub, *keys, options.showKeys};

  GameObject* panel = GameObject::Create("vehicleControl", &root->transform());
  panel->AddComponent<eng::RectTransform>()->Stretch();
  out.vehicleControl = panel;
  BuildDrivingPanel(b, *panel, out);

  // A child of the root rather than of the panel, so it can be shown while the driving panel is
  // hidden.
  GameObject& getIn = b.Tap(*root, "getInVehicle", {Shape::Rounded, kAction, kRight, {280, 120}, {-200, 150}},
                            &GameControl::GetInVehicle, "F", KeyCode::F);
  hub.button_incar_text = &widgets::Label(getIn, "drive", 40);
  getIn.SetActive(false);
  out.getIn = hub.getInVehicle = &getIn;

  GameObject& elements = b.Tap(*root, "button_open_carElements",
                               {Shape::Rounded, kPedal, kBottom, {340, 120}, {0, 130}},
                               &GameControl::Open_Car_Elements, "E", KeyCode::E);
  eng::Text& label = widgets::Label(elements, "", 36);
  label.color = kAmber;
  hub.openbut_text = &label;
  elements.SetActive(false);
  out.openElements = hub.button_open_carElements = &elements;
  return out;
}

}  // namespace content
