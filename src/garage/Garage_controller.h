#pragma once
// The wallet, the language and the garage screens. For now it holds the
// class-wide balances and the fields other components read from it.
#include "platform/core/class_values.h"
#include "platform/core/component.h"

namespace game {

class Garage_controller : public eng::Component {
 public:
  inline static int moneys = 0;       // money balance
  inline static int gold_parts = 0;   // parts balance
  inline static int secretpack = 0;   // secret packs collected, 0 … 20
  inline static int secretpack_maxcount = 20;
  inline static int game_quality = 0;  // 1 high, 2 low

  float language_nomber = 0;  // 0 English, 1 Russian
  bool garage_active = false;  // the garage screen is open

 private:
  inline static eng::ClassValues::Registrar reset_{[] {
    moneys = gold_parts = secretpack = game_quality = 0;
    secretpack_maxcount = 20;
  }};
};

}  // namespace game
