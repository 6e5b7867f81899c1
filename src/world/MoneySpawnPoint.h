#pragma once
// Keeps one coin pickup at its place: places it on the first frame, looks
// every 6 to 10 s whether it is gone and, once it is, places a new one
// 111 to 120 s after that look.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {
class GameObject;
struct Prefab;
}  // namespace eng

namespace game {

class MoneySpawnPoint : public eng::Component {
 public:
  const eng::Prefab* money_pref = nullptr;  // the coin pickup
  eng::Ref<eng::GameObject> this_money;     // the pickup placed now, or none
  float new_spawn_timer = 0;                // seconds, counts up to kRespawnAt
  bool new_spawn = false;                   // a replacement is being timed

  static constexpr float kRespawnAt = 120;

  void Start() override;
  void Update() override;
  eng::Routine Check_for_new_spawn();

 private:
  void Place();
};

}  // namespace game
