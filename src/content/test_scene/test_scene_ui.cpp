// The canvases of the test scenes.
#include <string>

#include "content/test_scene/test_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "platform/render/render_system.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace content {

using namespace eng;

namespace {

// Creates the object under its parent and then lays out its rectangle. The returned RectTransform
// leads callers back to the object, to which they add what is drawn.
RectTransform* Element(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position) {
  GameObject* go = GameObject::Create(name, &parent->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->Anchor(anchor, size, position);
  return rt;
}

Text* Label(GameObject* parent, const char* name, std::string_view text, Vector2 anchor, Vector2 size,
            Vector2 position, float fontSize) {
  auto* t = Element(name, parent, anchor, size, position)->gameObject().AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetAlignment(TextAnchor::MiddleLeft);
  t->shadow = true;
  return t;
}

GameObject* MakeCanvas() {
  GameObject* go = GameObject::Create("Canvas");
  go->AddComponent<Canvas>()->matchWidthOrHeight = 0.5f;
  return go;
}

// The click sound played by the panel's button.
class ClickSound : public Component {
 public:
  void Awake() override { source_ = gameObject().AddComponent<AudioSource>(); }
  // The count rises even when there is no source, and the label is written only while the counter
  // text is still there.
  void Play() {
    if (source_) source_->PlayOneShot(ClipLibrary::Get("click"));
    ++clicks_;
    if (counter) counter->SetText("Clicks: " + std::to_string(clicks_));
  }
  Ref<Text> counter;

 private:
  AudioSource* source_ = nullptr;
  int clicks_ = 0;
};

// Draw calls and triangles of the last frame, for the demo.
class RenderStatsLabel : public Component {
 public:
  Ref<Text> label;
  // Looks the renderer up on every update and leaves the text alone when the label, the renderer
  // or its context is absent, as in a run without graphics.
  void Update() override {
    auto* rs = Engine::Get().FindSystem<RenderSystem>();
    if (!label || !rs || !rs->hasContext()) return;
    const auto& s = rs->stats();
    label->SetText(std::to_string(s.drawCalls) + " draws, " + std::to_string(s.triangles) + " triangles");
  }
};

}  // namespace

void BuildTestSceneUi() {
  GameObject* canvas = MakeCanvas();
  // Anchored to the canvas's top left corner. With the position taken as the panel's centre, a 760
  // by 360 box at (400, -200) leaves a margin of 20 at the left and the top: 400 - 760 / 2 and 200
  // - 360 / 2.
  RectTransform* panelRect = Element("Panel", canvas, {0, 1}, {760, 360}, {400, -200});
  GameObject* panel = &panelRect->gameObject();
  auto* bg = panel->AddComponent<Image>();
  bg->SetSprite(Sprite::RoundedRect(24));
  bg->color = {0.05f, 0.07f, 0.12f, 0.72f};

  Label(panel, "English", "Test scene: lit boxes and a fountain", {0.5f, 1}, {700, 60}, {0, -50}, 32);
  Label(panel, "Russian", "Тестовая сцена: свет, тени, фонтан", {0.5f, 1}, {700, 60}, {0, -110}, 32);
  Text* stats = Label(panel, "Stats", "", {0.5f, 1}, {700, 40}, {0, -165}, 26);
  stats->color = {0.8f, 0.85f, 0.9f, 1};

  // Anchored to the panel's bottom left, the button spans 30 to 330 across; the 300 wide click
  // counter is centred at 510 and so starts at 360, clear of it.
  RectTransform* buttonRect = Element("Button", panel, {0, 0}, {300, 90}, {180, 70});
  GameObject* buttonObject = &buttonRect->gameObject();
  auto* buttonImage = buttonObject->AddComponent<Image>();
  buttonImage->SetSprite(Sprite::RoundedRect(20));
  buttonImage->color = {0.95f, 0.55f, 0.12f, 1};
  auto* button = buttonObject->AddComponent<Button>();
  Text* caption = Label(buttonObject, "Caption", "Click / Нажми", {0.5f, 0.5f}, {280, 80}, {0, 0}, 34);
  // Label aligns text to the left, so the caption has to be centred afterwards.
  caption->SetAlignment(TextAnchor::MiddleCenter);
  Text* counter = Label(panel, "Clicks", "Clicks: 0", {0, 0}, {300, 60}, {510, 70}, 30);

  auto* sound = panel->AddComponent<ClickSound>();
  sound->counter = counter;
  // A click goes from the button to ClickSound::Play, which plays the clip and rewrites the
  // counter.
  button->onClick = Call(sound, &ClickSound::Play);
  panel->AddComponent<RenderStatsLabel>()->label = stats;
}

}  // namespace content
