#pragma once
// A trigger volume that blocks getting out of the car while something is in it.
#include "platform/core/class_values.h"
#include "platform/core/component.h"

namespace game {

class Car_noexit_collider_controll : public eng::Component {
 public:
  inline static bool outcat_possible = false;  // getting out of the car is allowed

  // No count of colliders: the last enter or exit wins.
  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  inline static eng::ClassValues::Registrar reset_{[] { outcat_possible = false; }};
};

}  // namespace game
