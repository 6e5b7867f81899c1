/*
 * Start fills an empty target graphic from the same object; LateUpdate then tints it, with
 * disabled winning over pressed.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"

namespace eng {

void Selectable::Start() {
  if (!targetGraphic.get()) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
  if (Graphic* g = targetGraphic.get())
    g->SetTint(!interactable ? colors.disabled : isPressed() ? colors.pressed : colors.normal);
}

}  // namespace eng
