#include "people/AIContoller.h"

namespace game {

void AIContoller::Awake() { manager = this; }

}  // namespace game
