#pragma once
// The wallet, the language and the garage screens: loads the balances and
// the player's settings when it is created, which every other component of
// the world reads from then on.
#include "platform/core/class_values.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class Text;
}

namespace game {

class Garage_controller : public eng::Component {
 public:
  inline static int moneys = 0;       // money balance
  inline static int gold_parts = 0;   // parts balance
  inline static int secretpack = 0;   // secret packs collected, 0 … 20
  inline static int secretpack_maxcount = 20;
  inline static int game_quality = 0;  // 1 high, 2 low

  float language_nomber = 0;   // 0 English, 1 Russian
  float sound_volume = 0.7f;   // master volume, 0 … 1
  bool garage_active = false;  // the garage screen is open
  int power_engine_lvl = 0;    // engine upgrade levels, 0 … 6
  int maxspeed_lvl = 0;

  // Labels the refresh writes in the current language.
  eng::Ref<eng::Text> text_near_road1, text_near_road2;  // the car finder's error panel

  // Language, wallet (clamped), upgrade levels, quality and volume from the store.
  void Awake() override;
  void Start() override;
  // Writes every garage text in the current language.
  void InsertAllText();

 private:
  inline static eng::ClassValues::Registrar reset_{[] {
    moneys = gold_parts = secretpack = game_quality = 0;
    secretpack_maxcount = 20;
  }};
};

}  // namespace game
