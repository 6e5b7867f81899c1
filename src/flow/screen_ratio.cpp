#include "flow/screen_ratio.h"

#include "platform/render/screen.h"

namespace game::screen_ratio {

float Ratio(float width, float height) { return width / height + 0.01f; }

int Classify(float r, int preset) {
  if (r > 1.9f) return kLong;
  if (r > 1.51f && r < 1.89f) return kNormal;
  if (r < 1.5f) return kPad;
  return preset >= kLong && preset <= kPad ? preset : kNone;
}

bool SizeWatch::Changed() {
  const int w = eng::Screen::width, h = eng::Screen::height;
  if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return false;
  width_ = w;
  height_ = h;
  return true;
}

}  // namespace game::screen_ratio
