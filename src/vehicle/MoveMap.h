#pragma once
// Pans the full-screen big map by dragging: the map opens centred on the
// player's marker, and a finger (or the mouse) drags it from wherever it
// was left. The drag is the pointer's movement in the pointer-axis unit of
// "Mouse X" / "Mouse Y" (0.1 per pixel), 25 metres of camera travel per unit.
#include "platform/core/math/math.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_target.h"

namespace eng {
class Camera;
}

namespace game {

class MoveMap : public eng::PointerTarget {
 public:
  eng::Ref<eng::Camera> bigMapView;

  static constexpr float kAxisPerPixel = 0.1f;  // as the "Mouse X" / "Mouse Y" axes
  static constexpr float kMetresPerAxisUnit = 25;

  void Awake() override;
  void OnEnable() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerHeld(const eng::PointerEvent& e) override;

 private:
  eng::Vector3 offset{0, 0, 0};
  eng::Vector3 currentStartPosition{0, 0, 0};
  eng::Vector3 curScreenPoint{0, 0, 0};
};

}  // namespace game
