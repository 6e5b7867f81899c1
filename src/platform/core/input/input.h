#pragma once
// Input state read by game code: keys, named axes, buttons, the mouse and
// touches. Screen positions are in pixels with the origin at the bottom left
// and y up. The engine's InputSystem fills it once per frame (step 1) from
// its sources: the window, or a script in tests and demos.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/input/key_code.h"
#include "platform/core/math/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame

  // "Horizontal", "Vertical" (WASD and arrows, smoothed), "Mouse X",
  // "Mouse Y" (mouse movement this frame), and any axis set by the on-screen
  // control kit or a script ("HorizontalJoystick", "Camera X", ...).
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  // "Jump" (Space) and buttons set by the control kit or a script.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  static int touchCount();
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& touches();
  static Vector2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // Written by the on-screen control kit (and scripts): a virtual axis keeps
  // its value until set again; a virtual button is held until released.
  static void SetVirtualAxis(std::string_view name, float value);
  static void SetVirtualButton(std::string_view name, bool down);

  // Back to nothing pressed (tests).
  static void Reset();

  // While a modal dialog is on screen, game code sees no key (the mouse
  // buttons aside), no mouse movement, axis or button: only the dialog reads
  // keys, through ModalKeyDown. Touches and clicks still reach the UI, where
  // the dialog's canvas lies on top of every other.
  static void SetModal(bool modal);
  static bool modal();
  static bool ModalKey(KeyCode key);
  static bool ModalKeyDown(KeyCode key);
};

// Raw events pushed by an input source during InputSystem::PollInput.
class InputEvents {
 public:
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void MouseMoved(Vector2 position);
  void MouseButton(int button, bool down);
  void TouchBegan(int fingerId, Vector2 position);
  void TouchMoved(int fingerId, Vector2 position);
  void TouchEnded(int fingerId, Vector2 position);
  void Axis(std::string_view name, float value);
  void Button(std::string_view name, bool down);
  void Text(std::string_view utf8);  // typed text for the focused text field
  // From now on every event (typed text aside: scripts have no line for it)
  // is also written to `out` as a line of the scripted-input format, at the
  // current unscaled time, so that the run can be replayed. Null stops it.
  static void RecordTo(std::FILE* out);
  // Typed text of this frame (read by the UI's text field).
  static const std::string& TypedText();
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(InputEvents& events) = 0;
};

class InputSystem : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;
  void AddSource(InputSource* source);
  void RemoveSource(InputSource* source);
  void PollInput() override;
  int Order() const override { return -100; }

 private:
  std::vector<InputSource*> sources_;
  InputEvents events_;
};

}  // namespace eng
