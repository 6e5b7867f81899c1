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

// Watches the screen for a layout component: on a change of size (a size
// with a zero side, a minimised window, is none) it classifies the screen
// again from the scene's preset and writes the component's fields.
class SizeWatch {
 public:
  struct Fields {
    float& display_ratio;
    float& screen_height;
    float& screen_width;
    int& ratio_type;
  };
  // The class to lay out now (kNone: as designed), or -1 when the size or
  // the class is unchanged.
  int Check(int preset, const Fields& fields);

 private:
  int width_ = 0, height_ = 0;
  int applied_ = -1;
};

}  // namespace game::screen_ratio
