#include "content/services/rating_kiosk.h"

#include "content/characters/character_pose.h"
#include "content/characters/human_body.h"
#include "content/driving_controls/keyboard_controls.h"
#include "content/garage/ui_kit.h"
#include "content/services/pinned_panel.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/physics/colliders.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/Rating_terminal.h"

namespace content {
namespace {

using eng::GameObject;
using eng::KeyCode;
using eng::Vector3;
using game::Rating_terminal;
namespace ui = garage::ui;

constexpr eng::Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};

// Switches the interface's keys off while the veil is up, so a key acts only
// where a finger could.
class KeysBehindVeil : public eng::Component {
 public:
  eng::Ref<KeyboardControls> keys;
  void OnEnable() override {
    if (keys) keys->SetEnabled(false);
  }
  void OnDisable() override {
    if (keys) keys->SetEnabled(true);
  }
};

// A solid box of the kiosk.
GameObject& Part(GameObject& root, const char* name, Vector3 at, Vector3 size, eng::Color color, bool solid = true) {
  GameObject* go = GameObject::Create(name, &root.transform());
  go->transform().SetLocalPosition(at);
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = eng::Mesh::Box(size);
  r->material = eng::Material::Make(color);
  if (solid) go->AddComponent<eng::BoxCollider>()->SetSize(size);
  return *go;
}

void BuildKiosk(GameObject& root) {
  Part(root, "pillar", {0, 1.1f, 0}, {0.35f, 2.2f, 0.35f}, {0.55f, 0.57f, 0.62f, 1});
  Part(root, "screen", {0, 1.65f, 0.22f}, {1.3f, 0.85f, 0.1f}, {0.08f, 0.16f, 0.35f, 1});
  Part(root, "canopy", {0, 2.45f, 0.25f}, {1.8f, 0.1f, 1.1f}, {0.85f, 0.25f, 0.2f, 1});
  GameObject& star = Part(root, "star_sign", {0, 2.75f, 0.25f}, {0.5f, 0.5f, 0.12f}, {1.0f, 0.85f, 0.2f, 1}, false);
  auto* light = star.AddComponent<eng::Light>();
  light->color = {1.0f, 0.85f, 0.45f, 1};
  light->intensity = 1.5f;
  light->range = 6;
  auto* obstacle = root.AddComponent<eng::NavMeshObstacle>();
  obstacle->center = {0, 1.1f, 0.2f};
  obstacle->radius = 0.9f;
  obstacle->height = 2.6f;
}

// The terminal's interface and the host's bubble on the game screen.
void BuildInterface(Rating_terminal& t, GameObject& root, GameObject& host) {
  // Under the game screen's root, so the garage hides it with the rest.
  GameObject* screenRoot = GameObject::Find("ui_game");
  GameObject* canvasObject = GameObject::Create("UI_rating_terminal_canvas", screenRoot ? &screenRoot->transform() : nullptr);
  auto* canvas = canvasObject->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920, 1080};
  canvas->matchWidthOrHeight = 1.0f;
  canvas->sortingOrder = 3;  // under the driving and walking controls
  auto* keys = canvasObject->AddComponent<KeyboardControls>();
  ui::Buttons buttons{*keys};
  // The hint prompt's window stands in the upper middle of the screen, where
  // the display and the bubble of a near kiosk are: they step out of its way,
  // as out of the mini-map's.
  const ScreenObstacles obstacles = ScreenObstacles::Find();
  // `pivot`: the panel's point held over the world point.
  auto pin = [&](GameObject& panel, eng::Transform& target, Vector3 offset, eng::Vector2 pivot) {
    Pin(panel, *canvas, target, offset, pivot, obstacles);
  };

  // The whole interface, shown within 22 m; active at start, as the veil
  // inside it is found by name.
  GameObject* ui = GameObject::Create("UI_rating_terminal", &canvasObject->transform());
  ui->AddComponent<eng::RectTransform>()->Stretch();
  t.UI_rating_terminal = ui;
  GameObject& screen = ui::Area(*ui, "terminal_screen", {{0, 0}, {640, 420}});
  pin(screen, root.transform(), {0, 2.1f, 0.3f}, {0.5f, 1});  // hangs from the screen's top

  GameObject& display = ui::Panel(screen, "UI_terminal_display", {kCentre, {640, 420}}, {0.06f, 0.12f, 0.28f, 0.92f});
  t.UI_terminal_display = &display;
  t.text_term_display = &ui::Label(display, "text_term_display", "Rate game on Google Play", 46, {kTop, {600, 110}, {0, -70}});
  struct Choice {
    eng::Ref<GameObject> Rating_terminal::*button;
    eng::Ref<eng::Text> Rating_terminal::*label;
    const char* name;
    const char* english;
    void (Rating_terminal::*click)();
    KeyCode key;
    float x;
    eng::Color fill;
  };
  const Choice choices[] = {
      {&Rating_terminal::Button_rating, &Rating_terminal::text_button_rating, "Button_rating", "Rate",
       &Rating_terminal::ButtonReview, KeyCode::R, 150, ui::kGreen},
      {&Rating_terminal::Button_no, &Rating_terminal::text_button_no, "Button_no", "Not", &Rating_terminal::ButtonNo,
       KeyCode::N, -150, ui::kCard},
      {&Rating_terminal::Button_changemind, &Rating_terminal::text_button_changemind, "Button_changemind",
       "Change mind", &Rating_terminal::ButtonReview, KeyCode::R, 150, ui::kGreen},
      {&Rating_terminal::Button_delete, &Rating_terminal::text_button_delete, "Button_delete", "Remove",
       &Rating_terminal::ButtonDelete, KeyCode::X, -150, {0.6f, 0.15f, 0.15f, 0.95f}},
  };
  for (const Choice& c : choices) {
    eng::Button& b = buttons.Make(display, c.name, {kBottom, {270, 120}, {c.x, 90}}, c.fill, eng::Call(&t, c.click),
                                  c.key, "");
    t.*c.button = &b.gameObject();
    t.*c.label = &ui::Label(b.gameObject(), std::string("text_") + c.name, c.english, 42, {kCentre, {240, 100}});
  }

  GameObject& offline = ui::Panel(screen, "UI_display_no_connection", {kCentre, {640, 420}}, {0.2f, 0.05f, 0.05f, 0.92f});
  t.UI_display_no_connection = &offline;
  ui::Label(offline, "icon", "⚠", 120, {kCentre, {200, 160}, {0, 70}}, eng::TextAnchor::MiddleCenter, ui::kGold);
  t.text_no_connect = &ui::Label(offline, "text_no_connect", "NO INTERNET CONNECTION", 44, {kCentre, {600, 100}, {0, -90}});
  offline.SetActive(false);

  GameObject& success = ui::Panel(screen, "UI_display_success", {kCentre, {640, 420}}, {0.05f, 0.22f, 0.1f, 0.92f});
  t.UI_display_success = &success;
  ui::Label(success, "check", "✔", 150, {kCentre, {200, 180}, {0, 70}}, eng::TextAnchor::MiddleCenter,
            {0.4f, 0.95f, 0.5f, 1});
  eng::Button& toGp = buttons.Make(success, "Button_go_to_gp", {kBottom, {520, 120}, {0, 80}}, ui::kButton,
                                   eng::Call(&t, &Rating_terminal::ButtonGoToGP), KeyCode::P, "");
  t.text_button_to_gp = &ui::Label(toGp.gameObject(), "text_button_to_gp", "Go to Google Play", 42, {kCentre, {480, 100}});
  success.SetActive(false);

  // The dim veil over the display takes touches until the player is near;
  // the keys act only without it. Active at start: it is found by name.
  GameObject& veil = ui::Panel(screen, "Effect_darkUI", {kCentre, {660, 440}}, {0, 0, 0, 0.6f});
  veil.AddComponent<KeysBehindVeil>()->keys = keys;

  GameObject& bubble = ui::Panel(*ui, "bubble", {{0, 0}, {620, 170}}, {0.98f, 0.98f, 0.98f, 0.92f});
  pin(bubble, host.transform(), {0, 2.0f, 0}, {0.5f, 0});  // stands on the host's head
  eng::Text& dialog = ui::Label(bubble, "text_dialog", "", 34, {kCentre, {580, 150}}, eng::TextAnchor::MiddleCenter,
                                {0.1f, 0.1f, 0.12f, 1});
  dialog.settings.wrap = true;
  t.text_dialog = &dialog;
}

void Build(GameObject& root) {
  BuildKiosk(root);
  GameObject* host = GameObject::Create("host", &root.transform());
  host->transform().SetLocalPosition({1.1f, 0, 0.7f});
  host->transform().SetLocalRotation(eng::Quat::Euler(0, -20, 0));
  AddHumanBody(*host, WomanBuild());
  BoundByReach(*host);
  host->GetComponent<CharacterPose>()->onlyWhenSeen = true;  // she stands idle: unseen, no posing

  auto* click = root.AddComponent<eng::AudioSource>();
  click->spatialBlend = 1;
  click->minDistance = 3;
  auto* t = root.AddComponent<Rating_terminal>();
  t->click = eng::ClipLibrary::Get("click");
  t->Animator_human = host->GetComponent<eng::Animator>();
  BuildInterface(*t, root, *host);
}

}  // namespace

eng::Prefab RatingKiosk() { return {"Rate_terminal", Build}; }

}  // namespace content
