#pragma once
// The pointer cursor of a desktop window. Game code sets `visible`; the
// window shows or hides the system cursor to match on its next poll.

namespace eng {

struct Cursor {
  static inline bool visible = true;
};

}  // namespace eng
