#pragma once
// A car part lying in the city. Touched by the player on foot ("Player") or
// by a car ("Vehicle"), it unlocks its tuning item through the garage
// controller, leaves its ring sound where it lay and removes itself.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class GameObject;
class Prefab;
}  // namespace eng

namespace game {

class Drop_object : public eng::Component {
 public:
  int idetificator = 0;                          // the item: 1 … 6 (see GiveDropToMe)
  const eng::Prefab* ring_sound_destroy = nullptr;  // spawned where the pickup was
  eng::Ref<eng::GameObject> GarageControllerScene;  // found by name on the first frame

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
};

// Only groups the pickups in the scene.
class Drop_controller : public eng::Component {};

}  // namespace game
