#include "world/DestroySceneObject.h"

#include <algorithm>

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
      eng::Destroy(myRoot.get());
      ReleaseSlot();
    }
  }
}

void DestroySceneObject::ReleaseSlot() {
  AIContoller* population = AIContoller::manager.get();
  if (!counted || !population) return;
  counted = false;
  if (human) population->currentHumans = std::max(0, population->currentHumans - 1);
  if (vehicle) population->currentVehicles = std::max(0, population->currentVehicles - 1);
}

}  // namespace game
