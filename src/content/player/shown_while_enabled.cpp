/*
 * Matches the targets' active state to the watched component after each frame's updates; a missing
 * component hides them.
 */
#include "content/player/shown_while_enabled.h"

namespace content {

void ShownWhileEnabled::LateUpdate() {
  const eng::Component* w = watched.get();
  const bool shown = w && w->enabled();
  for (const eng::Ref<eng::GameObject>& t : targets)
    if (eng::GameObject* go = t.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace content
