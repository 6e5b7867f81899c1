#pragma once
// Input from a script, for tests and demos. One event per line, in time
// order by the first column (seconds of unscaled time since start; a line
// earlier than the one before it is refused):
//
//   # a comment
//   0.5  key w down          key events: key NAME down|up (names in key_code.h)
//   2.0  key w up
//   1.0  axis HorizontalJoystick 0.8   an axis value, kept until set again
//   1.2  button Jump down    button NAME down|up
//   3.0  touch 0 began 400 300         touch ID began|moved|ended X Y (pixels,
//   3.1  touch 0 moved 420 300         origin bottom left)
//   3.2  touch 0 ended 420 300
//   4.0  mouse 640 360       mouse position
//   4.1  click 640 360       mouse button 0 down here, up on the next frame
//   5.0  text Зоя O'Hara     typed text (UTF-8): the rest of the line
//   60   quit                ends the run through the normal quit path
//
// An event is applied on the first frame whose unscaled time has reached it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/input/input.h"

namespace eng {

class ScriptedInput : public InputSource {
 public:
  struct Event {
    double time = 0.0;
    enum class Kind { Key, Axis, Button, Touch, Mouse, Click, Text, Quit } kind = Kind::Quit;
    KeyCode key = KeyCode::None;
    std::string name;
    bool down = false;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
    float value = 0.0f;
  };

  // Parses a script; on a bad line returns false and sets error to
  // "line N: what is wrong".
  bool Parse(std::string_view text, std::string& error);
  bool LoadFile(const std::string& path, std::string& error);

  void Poll(InputEvents& events) override;
  bool quitReached() const { return quitReached_; }
  bool finished() const { return next_ >= events_.size(); }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
  size_t next_ = 0;
  bool releaseClick_ = false;
  bool quitReached_ = false;
};

}  // namespace eng
