/*
 * Leaves the wait to the engine's delayed Destroy, with no per-frame work.
 */
#include "world/DestroyTimeObject.h"

#include "platform/core/game_object.h"

namespace game {

void DestroyTimeObject::Start() { eng::Destroy(&gameObject(), destroy_time); }

}  // namespace game
