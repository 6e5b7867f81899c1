#pragma once
// A doorway between the city and an interior: the walking player who steps
// into it is put at its destination (facing as before), the screen fades in
// from black, and the ambient light and the interior's lamps switch to the
// side arrived at. A car drives past it. The lamps are on at start only when
// the player starts within 18 m of them.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/color.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class Int_teleport_point : public eng::Component {
 public:
  bool teleport_to_int = false;   // leads into the interior
  bool teleport_to_city = false;  // leads out to the city
  eng::Ref<eng::GameObject> game_controller_object;    // carries Game_controller
  eng::Ref<eng::GameObject> garage_controller_object;  // carries Garage_controller
  eng::Ref<eng::GameObject> int_lights;                // the interior's lamps
  eng::Ref<eng::Transform> teleport_point;             // where the player is put
  eng::Ref<eng::GameObject> main_player;               // taken from the world controller on the first frame

  static constexpr eng::Color kInsideAmbient{0.2f, 0.2f, 0.2f, 1};
  static constexpr eng::Color kCityAmbient{0.65f, 0.65f, 0.65f, 1};
  static constexpr float kLampsAtStartDistance = 18;

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
