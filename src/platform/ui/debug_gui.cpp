#include "platform/ui/debug_gui.h"

namespace eng {
namespace {
std::vector<DebugGui::Entry>& Entries() {
  static std::vector<DebugGui::Entry> entries;
  return entries;
}
}  // namespace

void DebugGui::Label(const Rect& rect, std::string_view text, float fontSize, Color color) {
  Entries().push_back({rect, std::string(text), fontSize, color});
}

const std::vector<DebugGui::Entry>& DebugGui::labels() { return Entries(); }
void DebugGui::Clear() { Entries().clear(); }

}  // namespace eng
