/*
 * A single endless routine, begun in Start, does all the work, so the distance and visibility are
 * tested once per wait and not every frame.
 */
#include "world/DestroySceneObject.h"

#include "people/AIContoller.h"
#include "platform/core/game_object.h"
#include "platform/render/renderers.h"

namespace game {

void DestroySceneObject::Start() { StartCoroutine(check_dist()); }

eng::Routine DestroySceneObject::check_dist() {
  for (;;) {
    co_await eng::WaitForSeconds(kCheckEvery);
    AIContoller* population = AIContoller::manager.get();
    if (!population || !population->player) continue;
    const float away = eng::Vec3::Distance(transform().position(), population->player->position());
    const bool seen = myBody && myBody->isVisible();
    if (away > clearDistance && !seen) {
      // The slot goes back before Destroy, while myRoot still refers to a live object.
      if (human || vehicle) population->FreeSlot(*myRoot);
      eng::Destroy(myRoot.get());
    }
  }
}

}  // namespace game
