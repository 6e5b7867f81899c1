/*
 * Translates scancodes in two steps: runs of neighbouring codes by offset, the rest through a
 * switch. A key with no counterpart gives None, which the window's event loop drops.
 */
#include "platform/window/key_map.h"

namespace eng {

KeyCode KeyFromScancode(SDL_Scancode c) {
  // D is three after A in both enums, so it maps to KeyCode::A + 3. This needs the engine's
  // letters, digits and function keys to be in unbroken order as well.
  if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(int(KeyCode::A) + (c - SDL_SCANCODE_A));
  if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(int(KeyCode::Alpha1) + (c - SDL_SCANCODE_1));
  if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(int(KeyCode::F1) + (c - SDL_SCANCODE_F1));
  switch (c) {
    // SDL puts 0 after 9, so it falls outside the 1 to 9 run and needs its own case.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    // AC_BACK is the system back key, as on Android, and so acts as Escape.
    case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_MINUS: case SDL_SCANCODE_KP_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS: case SDL_SCANCODE_KP_PLUS: return KeyCode::Equals;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    default: return KeyCode::None;
  }
}

}  // namespace eng
