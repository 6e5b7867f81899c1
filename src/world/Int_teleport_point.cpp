/*
 * Start finds the player and sets the lamps, and OnTriggerEnter does the move. The player found in
 * Start is the object moved, whichever "Player" collider touched the trigger.
 */
#include "world/Int_teleport_point.h"

#include "flow/Game_controller.h"
#include "garage/Garage_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_settings.h"
#include "vehicle/GameControl.h"
#include "world/house_ownership.h"

namespace game {

void Int_teleport_point::Start() {
  if (auto* controller = game_controller_object ? game_controller_object->GetComponent<Game_controller>() : nullptr)
    main_player = controller->main_game_player;
  // int_lights is tested here because DistanceTo takes the lamps as a reference; Show alone would
  // accept an unset one.
  if (main_player && int_lights)
    houses::Show(int_lights, houses::DistanceTo(*int_lights, main_player) < kLampsAtStartDistance);
}

void Int_teleport_point::OnTriggerEnter(eng::Collider& other) {
  if (!other.CompareTag("Player") || GameControl::driving || !main_player || !teleport_point) return;
  main_player->transform().SetPosition(teleport_point->position());
  if (Garage_controller* garage = houses::GarageOn(garage_controller_object)) garage->BlackOutDisplay();
  // The two directions are tested separately: with both flags set the city's light and dark lamps
  // win, being applied last.
  if (teleport_to_int) {
    eng::RenderSettings::ambientLight = kInsideAmbient;
    houses::Show(int_lights, true);
  }
  if (teleport_to_city) {
    eng::RenderSettings::ambientLight = kCityAmbient;
    houses::Show(int_lights, false);
  }
}

}  // namespace game
