#pragma once
// Immediate-mode labels for debug overlays: each call draws once, in the
// frame it is made, above every canvas. Rectangles are in screen pixels
// from the top left, as debug overlays are usually written.
#include <span>
#include <string>
#include <string_view>

#include "platform/render/color.h"
#include "platform/ui/geometry.h"

namespace eng {

class DebugGui {
 public:
  struct Entry {
    Rect rect;
    std::string text;
    float fontSize;
    Color color;
  };
  static void Label(const Rect& rect, std::string_view text, float fontSize = 18,
                    Color color = Color::White());
  // This frame's labels (drawn and then cleared by the UI system).
  static std::span<const Entry> labels();
  static void Clear();
};

}  // namespace eng
