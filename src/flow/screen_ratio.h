#pragma once
// The screen classes of the two layout components: long phones, ordinary
// wide phones and tablets, told apart by the screen's width over height.
namespace game::screen_ratio {

enum Class { kNone = 0, kLong = 1, kNormal = 2, kPad = 3 };

// width / height + 0.01, in single precision as the layouts compare it.
float Ratio(float width, float height);
// The class of r; in the gaps between the classes (1.89 … 1.9 and
// 1.5 … 1.51, bounds included) the preset decides (kNone when it is none).
int Classify(float r, int preset);

// Notices a change of the screen size; a size with a zero side (a minimised
// window) is no change.
class SizeWatch {
 public:
  bool Changed();
  float width() const { return float(width_); }
  float height() const { return float(height_); }

 private:
  int width_ = 0, height_ = 0;
};

}  // namespace game::screen_ratio
