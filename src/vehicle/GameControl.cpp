#include "vehicle/GameControl.h"

namespace game {

void GameControl::Awake() { manager = this; }

}  // namespace game
