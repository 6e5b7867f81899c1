#pragma once
// Size of the drawable area in pixels; the window writes it, headless runs
// keep the default.
namespace eng {

struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
  static inline bool fullScreen = false;
};

}  // namespace eng
