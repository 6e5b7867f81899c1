/*
 * Builds the opening scene and lets an animation time it. BuildLogoScene, registered under the
 * scene's index, makes the camera, canvas, loading text and logo in that order, because the logo
 * needs both the canvas and the text. Three components on the logo object work together: the
 * animator keeps time and fires events, LogoReveal turns that time into a pose, and LogotipLoad
 * receives the events.
 */
#include "content/logo_scene/logo_scene.h"

#include "content/logo_scene/logo_reveal.h"
#include "flow/LogotipLoad.h"
#include "flow/save_keys.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace content {
namespace {

using eng::GameObject;

constexpr eng::Color kCard{0.05f, 0.06f, 0.09f, 1};
constexpr eng::Color kAccent{0.96f, 0.62f, 0.16f, 1};

// The stored language when there is one, else the device's; nothing is
// written here (the start menu stores the default).
bool Russian() {
  // The key is tested first so that an unset preference falls through to the device's language. A
  // stored 1 means Russian, and another stored value means the other text.
  if (eng::Prefs::HasKey(keys::language)) return eng::Prefs::GetFloat(keys::language) == 1.0f;
  return eng::UsesRussianInterface(eng::Device::systemLanguage());
}

GameObject& Element(GameObject& parent, const char* name, eng::Vector2 size, eng::Vector2 position) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  // Positions count from the parent's centre, so they add up: the ring at y 100 inside the logo at
  // y 60 is centred 160 units above the canvas's centre.
  go->AddComponent<eng::RectTransform>()->Anchor({0.5f, 0.5f}, size, position);
  return *go;
}

eng::Image& Shape(GameObject& parent, const char* name, const char* sprite, eng::Vector2 size, eng::Vector2 position,
                  eng::Color color) {
  auto* image = Element(parent, name, size, position).AddComponent<eng::Image>();
  image->SetSprite(eng::SpriteLibrary::Get(sprite));
  image->color = color;
  // The shapes are decoration and shouldn't take pointer hits.
  image->raycastTarget = false;
  return *image;
}

eng::Text& Words(GameObject& go, std::string_view text, float size, eng::Color color, eng::FontStyle style) {
  auto* t = go.AddComponent<eng::Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetAlignment(eng::TextAnchor::MiddleCenter);
  t->settings.wrap = false;
  t->fontStyle = style;
  t->color = color;
  return *t;
}

GameObject& Canvas() {
  GameObject* root = GameObject::Create("LogoCanvas");
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920, 1080};
  canvas->matchWidthOrHeight = 1.0f;
  GameObject* card = GameObject::Create("card", &root->transform());
  // Stretched over the whole canvas and created before the text and the logo, which are drawn over
  // it.
  card->AddComponent<eng::RectTransform>()->Stretch();
  card->AddComponent<eng::Image>()->color = kCard;
  return *root;
}

void Logo(GameObject& canvas, GameObject& textLoad) {
  GameObject& logo = Element(canvas, "logo", {900, 520}, {0, 60});
  auto* reveal = logo.AddComponent<LogoReveal>();
  // Each graphic must already have its final colour, because LogoReveal::Start takes the alpha it
  // finds as the full opacity. Ring, disc and letter share one centre; the disc leaves 45 units to
  // the ring's outer edge on each side ((300 - 210) / 2).
  reveal->graphics = {
      &Shape(logo, "ring", "ring", {300, 300}, {0, 100}, kAccent),
      &Shape(logo, "disc", "circle", {210, 210}, {0, 100}, {0.16f, 0.2f, 0.3f, 1}),
      &Words(Element(logo, "letter", {200, 200}, {0, 100}), "Z", 150, kAccent, eng::FontStyle::Bold),
      &Words(Element(logo, "maker", {900, 110}, {0, -130}), "ZELVAR GAMES", 84, {0.95f, 0.95f, 0.97f, 1},
             eng::FontStyle::Bold),
      &Shape(logo, "underline", "rounded_small", {420, 12}, {0, -200}, kAccent),
  };
  auto* animator = logo.AddComponent<eng::Animator>();
  animator->SetController(LogoAnimatorController());
  // Must be set before LogoReveal::Start, which reads the animator straight away.
  reveal->animator = animator;
  auto* load = logo.AddComponent<game::LogotipLoad>();
  load->text_load = &textLoad;
  // The names must match the events listed in LogoAnimatorController. The captured pointer refers
  // to a component on the animator's own object.
  animator->BindEvent("LoadScene_event", [load](const eng::AnimationEvent& e) { load->LoadScene_event(e.intParameter); });
  animator->BindEvent("DeleteObject_event", [load](const eng::AnimationEvent&) { load->DeleteObject_event(); });
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> LogoAnimatorController() {
  // Built on the first call and shared by later ones, hence the const.
  static const auto controller = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "Logo";
    eng::AnimatorState s;
    s.name = "Logo";
    // The clip gets a length and no motion here: it serves as a clock, and LogoReveal does the
    // posing.
    s.motions[0].clip.length = logo::kLength;
    s.loop = false;
    // Times are fractions of the length: 0.96 * 3 s = 2.88 s for the load and 0.98 * 3 s = 2.94 s
    // for the deletion, so the load is called first. The 1 reaches LoadScene_event as
    // intParameter.
    s.events = {{logo::kLoadEventTime, "LoadScene_event", 1, 0, ""}, {logo::kDeleteEventTime, "DeleteObject_event", 0, 0, ""}};
    c->AddState(std::move(s));
    return std::shared_ptr<const eng::AnimatorController>(c);
  }();
  return controller;
}

void BuildLogoScene() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<eng::Camera>()->backgroundColor = kCard;
  GameObject& canvas = Canvas();
  // On a canvas 1080 units high, y -420 puts the text's centre 120 units above the bottom edge.
  GameObject& textLoad = Element(canvas, "text_load", {900, 80}, {0, -420});
  Words(textLoad, Russian() ? "загрузка…" : "loading…", 44, {0.75f, 0.77f, 0.82f, 1}, eng::FontStyle::Normal);
  textLoad.SetActive(false);  // shown by the logo's first frame
  Logo(canvas, textLoad);
}

void RegisterLogoScene() { eng::SceneManager::Register(kLogoSceneIndex, "Logo", BuildLogoScene); }

}  // namespace content
