#pragma once
// SDL scancodes (physical key positions) to the engine's key codes.
#include <SDL2/SDL_scancode.h>

#include "platform/core/input/key_code.h"

namespace eng {
KeyCode KeyFromScancode(SDL_Scancode code);
}
