#pragma once
// A coin pickup kept by a spawn point. On its first frame it draws its kind:
// nothing (it removes itself), money or, rarely, a car part. It spins, and a
// touch by the player on foot ("Player") or by car ("Vehicle") credits the
// wallet, stores the balance and leaves its ring sound behind.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class GameObject;
struct Prefab;
}  // namespace eng

namespace game {

class moneta : public eng::Component {
 public:
  eng::Ref<eng::GameObject> moneymodel, goldpartmodel, moneyLight, goldpartLight;
  const eng::Prefab* ring_sound_destroy = nullptr;  // created where the pickup was taken
  float random_chance = 0;  // 1 … 98, drawn on the first frame
  float rotate_y = 0;       // degrees
  bool crystal_change = false;  // gives one car part
  bool money_change = false;    // gives money

  static constexpr float kSpin = 50;  // degrees per second

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
