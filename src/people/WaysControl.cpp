/*
 * Runs a junction's lights and works out the lines cars take across it. Awake writes the road
 * kinds into the way nodes, and Start caches those nodes and shows the first phase. Update then
 * runs the green timer and the amber timer one after the other, and TrafficController turns the
 * timers and phase number into node modes.
 */
#include "people/WaysControl.h"

#include <cmath>

#include "people/AIContoller.h"
#include "people/Node.h"
#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/core/time.h"

namespace game {

eng::Transform* WaysControl::Way(int k) const {
  switch (k) {
    case 1: return way1.get();
    case 2: return way2.get();
    case 3: return way3.get();
    case 4: return way4.get();
    default: return nullptr;
  }
}

int WaysControl::WayMode(int k) const {
  switch (k) {
    case 1: return way1Mode;
    case 2: return way2Mode;
    case 3: return way3Mode;
    case 4: return way4Mode;
    default: return 0;
  }
}

int WaysControl::WayOf(const eng::Transform* node) const {
  for (int k = 1; k <= 4; ++k)
    if (node && Way(k) == node) return k;
  return 0;
}

int WaysControl::ArrivalWay(const eng::Transform& node) const {
  if (const int k = WayOf(&node)) return k;
  const eng::Vector3 d = node.position() - transform().position();
  // The larger horizontal offset picks the side: 0 for +x, 1 for -x, 2 for +z, 3 for -z. An offset
  // of (-8, 0, 3) gives side 1, so the result is 6.
  const int side = std::fabs(d.x) > std::fabs(d.z) ? (d.x > 0 ? 0 : 1) : (d.z > 0 ? 2 : 3);
  return kOneWayIn + side;
}

JunctionCrossing::Path WaysControl::PathAcross(const eng::Transform& in, int exit) const {
  const eng::Vector3 centre = transform().position();
  // The lane's middle at a way's node, right of the direction of travel.
  auto lane = [&](const eng::Transform& node, int k, bool arriving) {
    const eng::Vector3 at = node.position();
    eng::Vector3 along = arriving ? centre - at : at - centre;
    along.y = 0;
    along = eng::Vec3::Normalized(along);
    float across = 0;
    if (k && WayMode(k) == 1) {
      const Node* n = node.GetComponent<Node>();
      // Halfway between the lane's inner and outer edge: a widthDistance of 5 gives (3 + 5) / 2 =
      // 4, and the clamp keeps the result between 3 and 11.5.
      across = (kLaneLow + eng::Mathf::Clamp(n ? n->widthDistance : kLaneLow, kLaneLow, 20.0f)) / 2;
    }
    // (z, 0, -x) is the direction turned a quarter to the right: travel along +z shifts the point
    // towards +x.
    return at + eng::Vector3{along.z, 0, -along.x} * across;
  };
  // The exit must be a way that is set, because its node is dereferenced unchecked.
  const eng::Vector3 from = lane(in, WayOf(&in), true), to = lane(*Way(exit), exit, false);
  return {from.x, from.z, to.x, to.z};
}

void WaysControl::Awake() {
  for (int k = 1; k <= 4; ++k) {
    eng::Transform* way = Way(k);
    if (!way || ways < k) continue;
    if (Node* n = way->GetComponent<Node>()) n->mode = WayMode(k) == 1 ? "TwoWay" : "OnWay";
  }
}

void WaysControl::Start() {
  for (int k = 1; k <= 4; ++k)
    if (eng::Transform* way = Way(k)) waysConnected[k - 1] = way->GetComponent<Node>();
  TrafficWaitTimer = kAmberTime;
  if (TCActive) {
    TrafficTimer = TrafficTime;
    TrafficController();
  }
}

void WaysControl::Update() {
  if (!TCActive) return;
  AIContoller* population = AIContoller::manager.get();
  if (!population || !population->player) return;
  if (eng::Vec3::Distance(population->player->position(), transform().position()) > kLightsRange) return;

  const float dt = eng::Time::deltaTime;
  TrafficTimer = eng::Mathf::MoveTowards(TrafficTimer, 0.0f, dt);
  // MoveTowards stops on its target instead of passing it, so these exact comparisons with 0 work.
  // Amber starts counting in the same frame that green runs out.
  if (TrafficTimer == 0) {
    TrafficWaitTimer = eng::Mathf::MoveTowards(TrafficWaitTimer, 0.0f, dt);
    if (TrafficWaitTimer == 0) {
      // Wrapping before the increment keeps the phase 1-based: with two phases it runs 1, 2, 1.
      if (TrafficNumber >= TrafficWays) TrafficNumber = 0;
      ++TrafficNumber;
      TrafficTimer = TrafficTime;
      TrafficWaitTimer = kAmberTime;
    }
  }
  TrafficController();
}

void WaysControl::TrafficController() {
  for (size_t i = 0; i < trafficNumbers.size(); ++i) {
    for (size_t j = 0; j < trafficMode.size(); ++j) {
      if (!(trafficNumbers[i] & (1 << j))) continue;
      Node* n = waysConnected[j].get();
      if (!n) continue;
      // Any value other than the full amber time means amber is running, so Update has to restore
      // exactly kAmberTime when a phase begins.
      if (TrafficWaitTimer != kAmberTime)
        n->trafficMode = TrafficMode::Wait;
      else
        n->trafficMode = static_cast<int>(i) == TrafficNumber - 1 ? TrafficMode::Go : TrafficMode::Stop;
      n->trafficNode = true;
    }
  }
}

}  // namespace game
