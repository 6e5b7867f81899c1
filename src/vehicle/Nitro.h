#pragma once
// The nitro boost of the player's car.
#include "platform/core/class_values.h"
#include "platform/core/component.h"

namespace game {

class Nitro : public eng::Component {
 public:
  inline static bool nitro_unlocked = false;  // every secret pack has been found

 private:
  inline static eng::ClassValues::Registrar reset_{[] { nitro_unlocked = false; }};
};

}  // namespace game
