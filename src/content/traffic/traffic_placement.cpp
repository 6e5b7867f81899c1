/*
 * Sets cars on road nodes. PlaceTraffic picks the nodes and PlaceCarAtNode turns one node into a
 * car, or returns null where no ground is found; such a node is passed over and the next is tried.
 * The engine's random generator drives both the node order and the drawn directions.
 */
#include "content/traffic/traffic_placement.h"

#include <algorithm>

#include "content/layers.h"
#include "people/AIContoller.h"
#include "people/Node.h"
#include "people/road_start.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "vehicle/AIVehicle.h"
#include "world/DestroySceneObject.h"

namespace content::traffic {
namespace {

constexpr float kLift = 0.5f;  // above the ground hit

bool FarFromAll(const eng::Vector3& p, const std::vector<eng::Vector3>& points, float gap) {
  for (const eng::Vector3& q : points)
    if (eng::Vec3::Distance(p, q) < gap) return false;
  return true;
}

}  // namespace

eng::GameObject* PlaceCarAtNode(const eng::Prefab& prefab, game::Node& node, int direction) {
  eng::RaycastHit hit;
  const eng::Vector3 at = node.transform().position();
  // Looks down at most 100 on the ground layer alone, and triggers do not count as ground. A miss
  // returns before a car is created or a slot is taken.
  if (!eng::Physics::Raycast(at, eng::Vec3::down, hit, 100, 1 << layers::kGround,
                             eng::QueryTriggerInteraction::Ignore))
    return nullptr;
  eng::GameObject* car = eng::Instantiate(prefab, hit.point + eng::Vector3{0, kLift, 0}, eng::Quat::identity);
  car->name = "AIVehicle";
  if (game::AIContoller* population = game::AIContoller::manager.get()) population->TakeSlot(*car, false);
  // Placed for good: it stays however far the player goes.
  if (auto* despawn = car->GetComponent<game::DestroySceneObject>()) eng::Destroy(despawn);
  if (auto* driver = car->GetComponent<game::AIVehicle>()) {
    int way = direction;
    // The upper bound is left out, so this draws 1 or 2.
    if (node.mode == "TwoWay" && way == 0) way = eng::Random::Range(1, 3);
    game::StartOnRoad(car->transform(), *driver, node, way);
  }
  return car;
}

std::vector<eng::GameObject*> PlaceTraffic(int count, const std::vector<eng::Prefab>& templates,
                                           const std::vector<eng::Vector3>& keepClear, float gap) {
  std::vector<eng::GameObject*> cars;
  // Also keeps the modulo by templates.size() below from dividing by zero.
  if (count <= 0 || templates.empty()) return cars;
  std::vector<game::Node*> middle;
  for (game::Node* n : eng::FindObjectsOfType<game::Node>())
    if (!n->firistNode && !n->lastNode) middle.push_back(n);
  // A seeded shuffle spreads the cars over the whole network.
  for (size_t i = middle.size(); i > 1; --i) std::swap(middle[i - 1], middle[eng::Random::Range(0, int(i))]);
  std::vector<eng::Vector3> taken = keepClear;
  for (game::Node* n : middle) {
    if (int(cars.size()) >= count) break;
    const eng::Vector3 at = n->transform().position();
    if (!FarFromAll(at, taken, gap)) continue;
    // The index counts placed cars, not nodes tried, so a failed node does not skip a template:
    // with 3 templates the fourth car takes the first again.
    if (eng::GameObject* car = PlaceCarAtNode(templates[cars.size() % templates.size()], *n)) {
      cars.push_back(car);
      taken.push_back(at);
    }
  }
  return cars;
}

}  // namespace content::traffic
