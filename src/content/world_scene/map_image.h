#pragma once
// Shows a map camera's render texture in the RawImage on this object. The
// big map also sizes its texture to the image's pixels and its view to
// 1.25 m of orthographic half-height per pixel (2.5 m per pixel, as the drag
// moves it), and has its camera draw only while the image shows.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/sibling.h"

namespace eng {
class Camera;
class RawImage;
class RectTransform;
}

namespace content {

class MapImage : public eng::Component {
 public:
  eng::Ref<eng::Camera> view;
  bool fitToScreen = false;  // the big map: texture and view follow the image's pixel size

  static constexpr float kHalfHeightPerPixel = 1.25f;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Fit();
  eng::Sibling<eng::RawImage> image_;
  eng::Sibling<eng::RectTransform> rect_;
};

}  // namespace content
