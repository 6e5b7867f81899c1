#pragma once
// The game window (SDL2): an OpenGL 3.3 core context with vsync, resizable,
// F11 toggles fullscreen. It is also the input source of windowed runs:
// keys, mouse (as the mouse; the UI treats it as one more finger), touches
// (each finger by its own id, pixels from the bottom left), typed text and a
// game controller (as keys, see gamepad.h).
// Losing focus clears focused(); the caller pauses and mutes the game.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/input/input.h"
#include "platform/window/gamepad.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

struct WindowOptions {
  std::string title = "Zelvar";
  int width = 1280, height = 720;
  bool vsync = true;
  bool fullscreen = false;
};

class Window : public InputSource {
 public:
  Window() = default;
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its GL context current; false (with a log
  // line) when there is no display or no OpenGL 3.3.
  bool Open(const WindowOptions& options);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  void Poll(InputEvents& events) override;
  // Shows the frame just drawn.
  void Present();
  void SetFullscreen(bool on);

  // Waits for window events while the window is not focused (paused game),
  // up to timeoutMs; input of that time is dropped.
  void WaitWhileUnfocused(int timeoutMs);

  bool focused() const { return focused_; }
  bool closeRequested() const { return closeRequested_; }
  // Drawable size in pixels.
  int width() const;
  int height() const;
  // Asks the system for a text keyboard (on-screen on touch devices).
  void SetTextInput(bool on);
  // Whether the system shows an on-screen keyboard of its own for text input.
  static bool HasScreenKeyboard();

 private:
  static constexpr int kMaxFingers = 10;
  void HandleWindowEvent(const SDL_Event& e);
  void UpdateSize();
  int FingerSlot(int64_t sdlFinger, bool create);
  Vector2 ToPixels(int x, int y) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool focused_ = true;
  bool closeRequested_ = false;
  bool textInput_ = false;
  bool cursorVisible_ = true;
  Gamepad gamepad_;
  std::array<int64_t, kMaxFingers> fingers_{};  // SDL finger id per slot, 0 = free
  std::array<bool, kMaxFingers> fingerUsed_{};
};

}  // namespace eng
