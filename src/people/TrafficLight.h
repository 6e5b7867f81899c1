#pragma once
// A light post's head: shows its node's mode with three lamps (objects
// switched on and off); all dark while the player is over 200 m away.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace game {

class Node;

class TrafficLight : public eng::Component {
 public:
  eng::Ref<eng::Transform> currentNode;
  eng::Ref<eng::GameObject> redLight, yellowLight, greenLight;

  static constexpr float kShowRange = 200;

  void Start() override;
  void Update() override;

 private:
  eng::Ref<Node> node_;
};

}  // namespace game
