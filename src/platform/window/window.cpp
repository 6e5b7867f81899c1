/*
 * Owns the SDL window and its GL context, and turns SDL events into the engine's input events.
 * Open sets everything up, after which the caller polls, draws and presents each frame; Close
 * undoes it in reverse. The size in pixels is copied to Screen whenever it may have changed, and
 * mouse and finger positions are scaled with that copy, so it must be current before they are
 * converted.
 */
#include "platform/window/window.h"

#include <SDL2/SDL.h>

#include "platform/core/input/cursor.h"
#include "platform/core/log.h"
#include "platform/render/screen.h"
#include "platform/window/key_map.h"

namespace eng {

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& o) {
  // Touches arrive as touches only, not also as a synthesised mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log(std::string("window: no video: ") + SDL_GetError());
    return false;
  }
  // The GL attributes only affect windows and contexts created after them, so they are set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                             flags);
  if (!window_) {
    Log(std::string("window: cannot open: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
    // The window exists by now, so Close destroys it and also gives back the video subsystem; the
    // failure above has no window and does that itself.
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  SDL_StopTextInput();  // on until a text field asks for it
  UpdateSize();
  Screen::fullScreen = o.fullscreen;
  // The result is ignored on purpose of control flow: without a controller the window still opens.
  gamepad_.Open();
  return true;
}

// The context goes before its window. The subsystem is quit only if a window exists, which pairs
// it with the one successful init in Open, so repeated calls do no harm.
void Window::Close() {
  gamepad_.Close();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  context_ = nullptr;
  window_ = nullptr;
}

// Gives 0 while no window is open.
int Window::width() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::UpdateSize() {
  Screen::width = width();
  Screen::height = height();
}

void Window::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void Window::SetFullscreen(bool on) {
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Screen::fullScreen = on;
  UpdateSize();
}

bool Window::HasScreenKeyboard() { return SDL_HasScreenKeyboardSupport() == SDL_TRUE; }

// Remembers the last request, so it can be called every frame and SDL hears only of changes.
void Window::SetTextInput(bool on) {
  if (on == textInput_) return;
  textInput_ = on;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

// Window coordinates (top-left origin, may be smaller than the drawable on
// high-density screens) to drawable pixels from the bottom left.
Vector2 Window::ToPixels(int x, int y) const {
  // With a 1280x720 window and a 2560x1440 drawable both factors are 2, so (100, 50) becomes (200,
  // 1339). The -1 puts the top row at height - 1.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const float sx = float(Screen::width) / float(std::max(1, ww));
  const float sy = float(Screen::height) / float(std::max(1, wh));
  return {x * sx, Screen::height - 1 - y * sy};
}

// Maps SDL's finger ids to the small slot numbers used as touch ids. Only fingerUsed_ tells
// whether a slot is taken, as an old id stays behind after the release. Gives -1 for an unknown
// finger when create is false, or when all ten slots are in use.
int Window::FingerSlot(int64_t sdlFinger, bool create) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingerUsed_[size_t(i)] && fingers_[size_t(i)] == sdlFinger) return i;
  if (!create) return -1;
  for (int i = 0; i < kMaxFingers; ++i)
    if (!fingerUsed_[size_t(i)]) {
      fingerUsed_[size_t(i)] = true;
      fingers_[size_t(i)] = sdlFinger;
      return i;
    }
  return -1;
}

void Window::HandleWindowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
    case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
    default: break;
  }
}

void Window::Poll(InputEvents& events) {
  if (!window_) return;
  // SDL is called only when the wanted visibility differs from the last one applied.
  if (Cursor::visible != cursorVisible_) {
    cursorVisible_ = Cursor::visible;
    SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: closeRequested_ = true; break;
      case SDL_WINDOWEVENT: HandleWindowEvent(e); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key gives one KeyDown and one KeyUp.
        if (e.key.repeat) break;
        const KeyCode k = KeyFromScancode(e.key.keysym.scancode);
        // F11 is still passed on as a key after it toggles fullscreen.
        if (k == KeyCode::F11 && e.type == SDL_KEYDOWN) SetFullscreen(!Screen::fullScreen);
        if (k == KeyCode::None) break;
        if (e.type == SDL_KEYDOWN) events.KeyDown(k);
        else events.KeyUp(k);
        break;
      }
      case SDL_TEXTINPUT: events.Text(e.text.text); break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) events.MouseMoved(ToPixels(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // Left is 0, right is 1, and every other button becomes 2.
        const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        // The position goes first, so that the press happens where the click was.
        events.MouseMoved(ToPixels(e.button.x, e.button.y));
        events.MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are 0..1 of the window, from the top left.
        const Vector2 p{e.tfinger.x * Screen::width, (1 - e.tfinger.y) * Screen::height};
        // Only a finger coming down may take a slot; moves and releases of a finger that got none
        // are skipped.
        const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        if (e.type == SDL_FINGERDOWN) events.TouchBegan(slot, p);
        else if (e.type == SDL_FINGERMOTION) events.TouchMoved(slot, p);
        else {
          events.TouchEnded(slot, p);
          // Freed after the end is sent, so the next finger may reuse the number: if slots 0 and 1
          // are held and 0 lifts, the next one gets 0.
          fingerUsed_[size_t(slot)] = false;
        }
        break;
      }
      default: gamepad_.Handle(e, events); break;
    }
  }
}

// Any event ends the wait, not just a window event. Everything queued is then drained, but only
// quit and window events take effect, which is how regained focus is noticed.
void Window::WaitWhileUnfocused(int timeoutMs) {
  if (!window_) return;
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, timeoutMs)) return;
  do {
    if (e.type == SDL_QUIT) closeRequested_ = true;
    else if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e);
  } while (SDL_PollEvent(&e));
}

}  // namespace eng
