/*
 * Makes the garage's widgets as children of a given parent, placed by a Box, and returns
 * references to them for the caller to wire up. Label and Picture put their component on a
 * rectangle from Area, while Panel uses the shared backdrop widget. Buttons::Make joins these: a
 * panel with a button on it and, when a key is given, the key's binding and a corner label.
 */
#include "content/garage/ui_kit.h"

#include "content/driving_controls/control_widgets.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"

namespace content::garage::ui {

using eng::GameObject;

GameObject& Area(GameObject& parent, const std::string& name, const Box& box) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->AddComponent<eng::RectTransform>()->Anchor(box.anchor, box.size, box.position);
  return *go;
}

GameObject& Panel(GameObject& parent, const std::string& name, const Box& box, eng::Color fill) {
  return widgets::Backdrop(parent, name, {widgets::Shape::Rounded, fill, box.anchor, box.size, box.position});
}

eng::Text& Label(GameObject& parent, const std::string& name, std::string_view text, float size, const Box& box,
                 eng::TextAnchor align, eng::Color color) {
  auto* t = Area(parent, name, box).AddComponent<eng::Text>();
  t->SetText(text);
  t->settings.alignment = align;
  t->settings.wrap = false;
  t->settings.bestFit = true;
  // The wanted size is also the maximum, so fitting only ever shrinks the text, down to 12.
  t->settings.fontSize = t->settings.maxSize = size;
  t->settings.minSize = 12;
  t->fontStyle = eng::FontStyle::Bold;
  t->color = color;
  return *t;
}

eng::Image& Picture(GameObject& parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite, const Box& box,
                    eng::Color tint) {
  auto* image = Area(parent, name, box).AddComponent<eng::Image>();
  image->SetSprite(std::move(sprite));
  image->color = tint;
  image->preserveAspect = true;
  // Keeps a picture lying on a button from catching the touch meant for the button.
  image->raycastTarget = false;
  return *image;
}

std::string_view KeyLabel(eng::KeyCode key) {
  switch (key) {
    case eng::KeyCode::Escape: return "Esc";
    case eng::KeyCode::Minus: return "-";
    case eng::KeyCode::Equals: return "+";
    default: break;
  }
  // Static, because the returned view points into these strings; an entry is filled on the key's
  // first use.
  static std::string names[static_cast<int>(eng::KeyCode::Count)];
  std::string& n = names[static_cast<int>(key)];
  if (n.empty()) {
    n = eng::KeyName(key);
    // The unsigned cast is needed because toupper is undefined for negative values.
    for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return n;
}

eng::Button& Buttons::Make(GameObject& parent, const std::string& name, const Box& box, eng::Color fill,
                           std::function<void()> click, eng::KeyCode key, std::string_view hint) {
  GameObject& go = Panel(parent, name, box, fill);
  auto* b = go.AddComponent<eng::Button>();
  b->onClick = std::move(click);
  // A hint without a key is not shown.
  if (key != eng::KeyCode::None) {
    keys.Bind(b, key);
    GameObject& corner = Area(go, "key", {{1, 1}, {44, 30}, {-26, -18}});
    Label(corner, "label", hint.empty() ? KeyLabel(key) : hint, 22, {{0.5f, 0.5f}, {44, 30}}, eng::TextAnchor::MiddleCenter,
          {1, 1, 1, 0.75f});
  }
  return *b;
}

}  // namespace content::garage::ui
