#pragma once
// Building blocks of the on-screen controls: a round or rounded backdrop, an
// icon or a label on it, and the desktop key shown in its corner.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/render/color.h"
#include "platform/ui/text.h"

namespace content::widgets {

enum class Shape { Round, Rounded };

struct Look {
  Shape shape = Shape::Round;
  eng::Color fill{0.08f, 0.09f, 0.11f, 0.55f};
  eng::Vector2 anchor{0, 0};
  eng::Vector2 size{200, 200};
  eng::Vector2 position{0, 0};  // of the centre, from the anchor
};

// A backdrop that takes touches, under `parent`.
eng::GameObject& Backdrop(eng::GameObject& parent, const std::string& name, const Look& look);
// An icon from the sprite library, centred, `fraction` of the parent's height,
// turned by `degrees` in the screen plane.
void Icon(eng::GameObject& parent, std::string_view sprite, float fraction, float degrees = 0,
          eng::Color tint = eng::Color::White());
// A label filling the parent, centred, with an outline for legibility.
eng::Text& Label(eng::GameObject& parent, std::string_view text, float size);
// The key that works the control on a desktop, at its top edge.
void KeyHint(eng::GameObject& parent, std::string_view key);

}  // namespace content::widgets
