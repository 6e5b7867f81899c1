/*
 * Builds the pieces of an on-screen control as child objects of a given parent. A backdrop comes
 * first, since it carries the rectangle from which an icon takes its size; icon, label and key
 * hint are then laid over it. Each call adds new children and keeps no state of its own.
 */
#include "content/driving_controls/control_widgets.h"

#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"

namespace content::widgets {
namespace {

eng::GameObject& Child(eng::GameObject& parent, const std::string& name) {
  return *eng::GameObject::Create(name, &parent.transform());
}

eng::Text& OutlinedText(eng::GameObject& go, std::string_view text, float size,
                        eng::TextAnchor alignment) {
  auto* t = go.AddComponent<eng::Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetAlignment(alignment);
  t->settings.wrap = false;
  t->fontStyle = eng::FontStyle::Bold;
  t->outline = true;
  return *t;
}

}  // namespace

eng::GameObject& Backdrop(eng::GameObject& parent, const std::string& name, const Look& look) {
  eng::GameObject& go = Child(parent, name);
  go.AddComponent<eng::RectTransform>()->Anchor(look.anchor, look.size, look.position);
  auto* image = go.AddComponent<eng::Image>();
  // The shape only picks the sprite; the size comes from the look, so a round backdrop needs equal
  // sides to stay a circle.
  image->SetSprite(eng::SpriteLibrary::Get(look.shape == Shape::Round ? "circle" : "rounded"));
  image->color = look.fill;
  return go;
}

void Icon(eng::GameObject& parent, std::string_view sprite, float fraction, float degrees,
          eng::Color tint) {
  eng::GameObject& go = Child(parent, "icon");
  // The parent must already have a RectTransform. A height of 200 and a fraction of 0.5 give an
  // icon box of 100 by 100.
  const float side = parent.GetComponent<eng::RectTransform>()->sizeDelta.y * fraction;
  go.AddComponent<eng::RectTransform>()->Anchor({0.5f, 0.5f}, {side, side});
  go.transform().SetLocalEulerAngles({0, 0, degrees});
  auto* image = go.AddComponent<eng::Image>();
  image->SetSprite(eng::SpriteLibrary::Get(sprite));
  image->color = tint;
  // Keeps the icon from catching touches meant for the backdrop beneath it.
  image->raycastTarget = false;
  image->preserveAspect = true;
}

eng::Text& Label(eng::GameObject& parent, std::string_view text, float size) {
  eng::GameObject& go = Child(parent, "label");
  go.AddComponent<eng::RectTransform>()->Stretch({0, 0}, {1, 1}, 12, 6, 12, 12);
  eng::Text& t = OutlinedText(go, text, size, eng::TextAnchor::MiddleCenter);
  // The given size is the upper limit: longer text may shrink, down to 18. The text is returned so
  // the caller can change it later.
  t.settings.bestFit = true;
  t.settings.minSize = 18;
  t.settings.maxSize = size;
  return t;
}

// Unlike a label, the hint keeps a fixed size of 24 and is slightly see-through.
void KeyHint(eng::GameObject& parent, std::string_view key) {
  eng::GameObject& go = Child(parent, "key");
  go.AddComponent<eng::RectTransform>()->Stretch({0, 0}, {1, 1}, 10, 10, 10, 16);
  eng::Text& t = OutlinedText(go, key, 24, eng::TextAnchor::UpperCenter);
  t.color = {1, 1, 1, 0.85f};
}

}  // namespace content::widgets
