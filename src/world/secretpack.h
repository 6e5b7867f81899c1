#pragma once
// One of the secret packs hidden in the city. Taken once per game by the
// player on foot or by car: counts toward the collection, pays 3000 at the
// tenth and at every pack from the twentieth, which also unlocks the nitro.
#include "platform/core/component.h"

namespace eng {
struct Prefab;
}

namespace game {

class secretpack : public eng::Component {
 public:
  int pack_nomber = 0;  // unique among the packs
  const eng::Prefab* ring_sound_destroy = nullptr;
  float rotate_y = 0;  // degrees

  static constexpr int kBonus = 3000;
  static constexpr int kFirstPrompt = 7, kHalfPrompt = 8, kAllPrompt = 9;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
