#pragma once
// The monkey's look at the world scene: whether the player walks, stands at
// the car's door, is getting in or out, or drives, and on foot which way to
// walk to reach the door.
#include "app/monkey_input.h"

namespace app {

MonkeyView LookAtTheWorld();

}  // namespace app
