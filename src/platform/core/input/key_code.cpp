/*
 * Converts between key names and KeyCode values through one table indexed by the enum's number, so
 * a new key needs its name at the same position in both lists.
 */
#include "platform/core/input/key_code.h"

#include <array>
#include <string>

namespace eng {
namespace {
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "none", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q",
    "r", "s", "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "return", "escape", "backspace", "tab", "delete", "minus", "equals", "leftshift", "rightshift",
    "leftcontrol", "rightcontrol", "leftalt", "rightalt", "up", "down", "left", "right", "pageup",
    "pagedown", "home", "end", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11",
    "f12", "mouse0", "mouse1", "mouse2"};
}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
  std::string lower(name);
  // The unsigned char cast matters: std::tolower is undefined for negative values other than EOF.
  for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // Starts at 1, so "none" is reported as unknown.
  for (size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == lower) return static_cast<KeyCode>(i);
  return std::nullopt;
}

// key must be below Count; the index is not checked.
std::string_view KeyName(KeyCode key) { return kNames[static_cast<size_t>(key)]; }

}  // namespace eng
