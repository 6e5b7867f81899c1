#pragma once
// Opens and closes the big map: the big map covers the screen and the
// mini-map hides under it.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace content {

class MapButtons : public eng::Component {
 public:
  eng::Ref<eng::GameObject> miniMap, bigMap;

  void OpenBigMap();
  void CloseBigMap();
};

}  // namespace content
