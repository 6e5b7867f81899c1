/*
 * Each frame derives one mode from the node found in Start and switches the three lamps to match
 * it, so at most one is lit.
 */
#include "people/TrafficLight.h"

#include "people/AIContoller.h"
#include "people/Node.h"

namespace game {

void TrafficLight::Start() { node_ = currentNode->GetComponent<Node>(); }

void TrafficLight::Update() {
  bool near = false;
  if (AIContoller* population = AIContoller::manager.get(); population && population->player)
    near = eng::Vec3::Distance(population->player->position(), currentNode->position()) <= kShowRange;
  // Mode 0 equals none of the three enumerators, so a far player, a missing population or a
  // missing node darkens all lamps.
  const TrafficMode mode = near && node_ ? node_->trafficMode : TrafficMode{0};
  auto show = [](eng::GameObject* lamp, bool on) {
    if (lamp && lamp->activeSelf() != on) lamp->SetActive(on);
  };
  show(greenLight.get(), mode == TrafficMode::Go);
  show(yellowLight.get(), mode == TrafficMode::Wait);
  show(redLight.get(), mode == TrafficMode::Stop);
}

}  // namespace game
