/*
 * Builds the walking controls as a canvas with one panel and returns references to the main
 * pieces. Pad, stick and jump button are children of the panel, so hiding it hides them together,
 * while the Space binding sits on the canvas root. Touch and key both work through the same jump
 * button.
 */
#include "content/player/walking_controls.h"

#include "content/driving_controls/control_widgets.h"
#include "content/driving_controls/keyboard_controls.h"
#include "content/player/keyboard_joystick.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_kit.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/GameControl.h"

namespace content {
namespace {

using eng::GameObject;
using widgets::Look;
using widgets::Shape;

constexpr eng::Color kBase{0.08f, 0.09f, 0.11f, 0.45f};
constexpr eng::Color kKnob{0.85f, 0.87f, 0.9f, 0.7f};
constexpr eng::Color kClear{0, 0, 0, 0.01f};  // takes touches, shows nothing
constexpr eng::Color kJump{0.12f, 0.35f, 0.6f, 0.75f};
constexpr float kStickSize = 320;

GameObject& CameraPad(GameObject& panel) {
  GameObject& pad = widgets::Backdrop(panel, "camera_touchpad", {Shape::Rounded, kClear});
  pad.GetComponent<eng::RectTransform>()->Stretch({0.5f, 0}, {1, 1});
  auto* touch = pad.AddComponent<eng::TouchPad>();
  touch->sensitivity = 0.08f;
  return pad;
}

GameObject& Stick(GameObject& panel) {
  GameObject& base = widgets::Backdrop(panel, "walk_joystick",
                                       {Shape::Round, kBase, {0, 0}, {kStickSize, kStickSize}, {260, 250}});
  GameObject& knob = widgets::Backdrop(base, "knob", {Shape::Round, kKnob, {0.5f, 0.5f}, {130, 130}});
  // The knob lies over the base, so it must let touches through to the Joystick there.
  knob.GetComponent<eng::Image>()->raycastTarget = false;
  auto* stick = base.AddComponent<eng::Joystick>();
  stick->handle = knob.GetComponent<eng::RectTransform>();
  // Goes on the same object as the Joystick, because it looks for its stick among its own object's
  // components.
  base.AddComponent<KeyboardJoystick>();
  return base;
}

}  // namespace

WalkingControls BuildWalkingControls(game::GameControl& hub, const DrivingControlsOptions& options) {
  WalkingControls out;
  GameObject* root = GameObject::Create("WalkingControls");
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920, 1080};
  // At 1 the scale follows the screen's height alone: a height of 1440 enlarges everything by 1440
  // / 1080, about 1.33, whatever the width.
  canvas->matchWidthOrHeight = 1.0f;
  out.canvas = root;

  GameObject* panel = GameObject::Create("walkControl", &root->transform());
  panel->AddComponent<eng::RectTransform>()->Stretch();
  out.panel = panel;
  out.cameraPad = &CameraPad(*panel);  // first, so every button lies above it
  out.joystick = &Stick(*panel);

  GameObject& jump = widgets::Backdrop(*panel, "button_jump", {Shape::Round, kJump, {1, 0}, {190, 190}, {-200, 420}});
  auto* button = jump.AddComponent<eng::HoldButton>();
  // The press calls Jumping on the hub, so the hub has to outlive this button.
  button->onPress = eng::Call(&hub, &game::GameControl::Jumping);
  widgets::Icon(jump, "arrow", 0.45f, 90);
  if (options.showKeys) widgets::KeyHint(jump, "Space");
  root->AddComponent<KeyboardControls>()->Bind(button, eng::KeyCode::Space);
  out.jump = &jump;
  return out;
}

}  // namespace content
