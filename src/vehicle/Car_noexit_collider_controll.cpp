/*
 * One static flag serves all instances: cleared when a collider enters, set at start and on exit.
 */
#include "vehicle/Car_noexit_collider_controll.h"

namespace game {

void Car_noexit_collider_controll::Start() { outcat_possible = true; }
void Car_noexit_collider_controll::OnTriggerEnter(eng::Collider&) { outcat_possible = false; }
void Car_noexit_collider_controll::OnTriggerExit(eng::Collider&) { outcat_possible = true; }

}  // namespace game
