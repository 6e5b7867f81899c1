#pragma once
// The mark on a car or pedestrian that the spawner counted: which count its
// removal gives back, and whether it has been given back already. Objects
// created elsewhere (talking pairs) carry none and free nothing.
#include "platform/core/component.h"

namespace game {

class PopulationSlot : public eng::Component {
 public:
  bool human = false;  // a pedestrian's slot, else a car's
  bool held = true;    // not yet given back
};

}  // namespace game
