/*
 * Turns the screen size into a layout class and reports the class only when it changes.
 */
#include "flow/screen_ratio.h"

#include "platform/render/screen.h"

namespace game::screen_ratio {

float Ratio(float width, float height) { return width / height + 0.01f; }

// 1920 by 1080 gives about 1.788, normal; 2048 by 1536 gives about 1.343, pad.
int Classify(float r, int preset) {
  if (r > 1.9f) return kLong;
  if (r > 1.51f && r < 1.89f) return kNormal;
  if (r < 1.5f) return kPad;
  return preset >= kLong && preset <= kPad ? preset : kNone;
}

int SizeWatch::Check(int preset, const Fields& f) {
  const int w = eng::Screen::width, h = eng::Screen::height;
  if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return -1;
  width_ = w;
  height_ = h;
  f.screen_width = float(w);
  f.screen_height = float(h);
  f.display_ratio = Ratio(f.screen_width, f.screen_height);
  const int type = Classify(f.display_ratio, preset);
  if (type != kNone) f.ratio_type = type;
  // applied_ starts at -1, so the first result is reported even when it is kNone.
  if (type == applied_) return -1;
  applied_ = type;
  return type;
}

}  // namespace game::screen_ratio
