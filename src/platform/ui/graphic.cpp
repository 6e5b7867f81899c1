/*
 * Looks up the object's RectTransform, adding one when the object has none yet.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"

namespace eng {

RectTransform& Graphic::rectTransform() const {
  RectTransform* r = GetComponent<RectTransform>();
  return r ? *r : *gameObject().AddComponent<RectTransform>();
}

}  // namespace eng
