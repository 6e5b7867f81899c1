#pragma once
// Building blocks of the garage's screens: panels, labels that shrink to fit
// their rectangle, pictures, and buttons with their desktop key shown.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/driving_controls/keyboard_controls.h"
#include "platform/core/game_object.h"
#include "platform/core/input/key_code.h"
#include "platform/render/color.h"
#include "platform/ui/text.h"

namespace eng {
class Button;
class Image;
class Sprite;
}  // namespace eng

namespace content::garage::ui {

inline constexpr eng::Color kPanel{0.06f, 0.07f, 0.09f, 0.72f};   // dark, translucent: the car shows through
inline constexpr eng::Color kCard{0.12f, 0.13f, 0.16f, 0.85f};
inline constexpr eng::Color kButton{0.16f, 0.42f, 0.85f, 0.95f};
inline constexpr eng::Color kGreen{0.12f, 0.55f, 0.25f, 0.95f};
inline constexpr eng::Color kLight{0.95f, 0.95f, 0.96f, 0.92f};  // under the grey choice labels
inline constexpr eng::Color kGold{1.0f, 0.82f, 0.3f, 1};

struct Box {
  eng::Vector2 anchor{0.5f, 0.5f};
  eng::Vector2 size{100, 100};
  eng::Vector2 position{0, 0};  // of the centre, from the anchor
};

// An empty rectangle.
eng::GameObject& Area(eng::GameObject& parent, const std::string& name, const Box& box);
// A rounded panel that takes touches.
eng::GameObject& Panel(eng::GameObject& parent, const std::string& name, const Box& box, eng::Color fill = kPanel);
// A label that shrinks to fit its rectangle.
eng::Text& Label(eng::GameObject& parent, const std::string& name, std::string_view text, float size, const Box& box,
                 eng::TextAnchor align = eng::TextAnchor::MiddleCenter, eng::Color color = eng::Color::White());
// A picture, its aspect kept.
eng::Image& Picture(eng::GameObject& parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                    const Box& box, eng::Color tint = eng::Color::White());

// Buttons made with one set of desktop keys.
struct Buttons {
  KeyboardControls& keys;
  // A button calling `click`, with `key` bound and shown in its corner.
  eng::Button& Make(eng::GameObject& parent, const std::string& name, const Box& box, eng::Color fill,
                    std::function<void()> click, eng::KeyCode key, std::string_view hint);
};

// The key's label on a button ("1", "Esc", "U").
std::string_view KeyLabel(eng::KeyCode key);

}  // namespace content::garage::ui
