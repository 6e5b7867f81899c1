#include "platform/ui/debug_gui.h"

#include <vector>

namespace eng {
namespace {
// Entries stay allocated between frames and only the count goes back to
// zero, so a label drawn every frame reuses its text's room.
struct Labels {
  std::vector<DebugGui::Entry> entries;
  size_t count = 0;
};
Labels& TheLabels() {
  static Labels labels;
  return labels;
}
}  // namespace

void DebugGui::Label(const Rect& rect, std::string_view text, float fontSize, Color color) {
  Labels& l = TheLabels();
  if (l.count == l.entries.size()) l.entries.emplace_back();
  Entry& e = l.entries[l.count++];
  e.rect = rect;
  e.text.assign(text);
  e.fontSize = fontSize;
  e.color = color;
}

std::span<const DebugGui::Entry> DebugGui::labels() {
  const Labels& l = TheLabels();
  return {l.entries.data(), l.count};
}
void DebugGui::Clear() { TheLabels().count = 0; }

}  // namespace eng
