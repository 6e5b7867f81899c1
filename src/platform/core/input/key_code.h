#pragma once
// Keyboard keys and mouse buttons, independent of the window library.
#include <optional>
#include <string_view>

namespace eng {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, Delete, Minus, Equals,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow, PageUp, PageDown, Home, End,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,
  Count
};

// Key names as written in input scripts: "w", "space", "left", "pageup",
// "leftshift", "f11", "mouse0", ... (lower case).
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string_view KeyName(KeyCode key);

}  // namespace eng
