#include "vehicle/MoveMap.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "vehicle/GameUI.h"

namespace game {

// The start is taken when the map is made, not on its first frame: the map
// is first shown before that frame, and would drop the camera to height 0.
void MoveMap::Awake() {
  if (bigMapView) currentStartPosition = bigMapView->transform().position();
}

void MoveMap::OnEnable() {
  if (!bigMapView || !GameUI::instPlayerIcon) return;
  const eng::Vector3 marker = GameUI::instPlayerIcon->transform().position();
  bigMapView->transform().SetPosition({marker.x, currentStartPosition.y, marker.z});
}

void MoveMap::OnPointerDown(const eng::PointerEvent&) {
  if (!bigMapView) return;
  offset = bigMapView->transform().position();
  curScreenPoint = {0, 0, 0};
}

void MoveMap::OnPointerHeld(const eng::PointerEvent& e) {
  if (!bigMapView) return;
  const eng::Vector2 axis = e.delta * kAxisPerPixel;
  curScreenPoint -= eng::Vector3{kMetresPerAxisUnit * axis.x, 0, kMetresPerAxisUnit * axis.y};
  bigMapView->transform().SetPosition(curScreenPoint + offset);
}

}  // namespace game
